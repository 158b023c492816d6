/*
 * Logs the request, then builds the store address from the application's settings and identifier
 * and has the system open it.
 */
#include "game/state/store_page.h"

#include "engine/app/url.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace sg {

void openStorePageForRating() {
  log::info("rate");
  Application& app = Engine::get().app();
  app.openUrl(withQuery(app.settings().storePageAddress, "id", app.identifier()));
}

}  // namespace sg
