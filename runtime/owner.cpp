#include "runtime/owner.hpp"

namespace rt {

OwnerId newOwnerId() {
  static OwnerId next = 1;  // the runtime is single-threaded
  return next++;
}

}  // namespace rt
