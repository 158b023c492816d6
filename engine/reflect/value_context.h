// value_context.h — what a field needs while it is read from a scene file: a way to resolve
// object paths once the whole tree exists, and a check that a named asset is there.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sg {

class GameObject;

// A value that cannot be read; the loader adds the file, object and field to the message.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ValueContext {
 public:
  virtual ~ValueContext() = default;
  // Resolves `path` after the tree is built; assign gets the object (never null: a path
  // that names nothing is a load error).
  virtual void resolveObject(std::string path, std::function<void(GameObject&)> assign) = 0;
  // Throws FieldError when the asset is not in the content folders.
  virtual void checkAsset(std::string_view kind, std::string_view name) = 0;
};

}  // namespace sg
