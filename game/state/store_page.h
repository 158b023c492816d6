// store_page.h — the one way the game asks the system to open its own app-details page in
// the store (for rating): the configured page address with the application's identifier as
// the query key `id`, and "rate" in the log first.
#pragma once

namespace sg {

void openStorePageForRating();

}  // namespace sg
