/*
 * Holds the one process-wide Time, built on the first call.
 */
#include "engine/time/time.h"

namespace sg {

Time& Time::current() {
  static Time time;
  return time;
}

}  // namespace sg
