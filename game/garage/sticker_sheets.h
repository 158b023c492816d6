// sticker_sheets.h — which sticker sheets a child has opened. The first is open from the
// start; each other one opens for good with the calendar's sparkles (never coins or ads): the
// sparkles taken and the sheet opened are one store change, so a kill or a full disk leaves
// both or neither.
#pragma once

namespace sg {
class Store;
}

namespace sg::garage {

// Sparkles that open sheet `sheet` (0 for the first).
int sheetPrice(int sheet);
bool sheetOpen(const Store& store, int sheet);
// Open already, or the sparkles reach its price.
bool canOpenSheet(const Store& store, int sheet);
// Opens the sheet, taking its price from the sparkles. False (nothing taken) when the sparkles
// do not reach or there is no such sheet; true at once for a sheet already open.
bool openSheet(Store& store, int sheet);

}  // namespace sg::garage
