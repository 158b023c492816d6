// worker_threads.h — whether this build can decode pictures and sounds on threads of its own:
// a browser build without threads does the same work on the main thread, between frames.
#pragma once

namespace sg {

constexpr bool decodesOnAThread() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

}  // namespace sg
