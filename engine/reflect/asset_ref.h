// asset_ref.h — a reference to a content asset by name (a sprite, a clip). The name is the
// truth; the loaded asset is fetched from the asset library on first use and cached.
#pragma once

#include <memory>
#include <string>

#include "engine/core/asset_library.h"

namespace sg {

// T names its kind with `static constexpr const char* kAssetKind`.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string name) : name_(std::move(name)) {}
  AssetRef(std::string name, std::shared_ptr<T> loaded) : name_(std::move(name)), loaded_(std::move(loaded)) {}

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  // Null when the name is empty or the asset cannot be loaded (which is logged once).
  std::shared_ptr<T> get() const {
    if (!loaded_ && !name_.empty())
      loaded_ = std::static_pointer_cast<T>(AssetLibrary::instance().load(T::kAssetKind, name_));
    return loaded_;
  }
  // Whether get() has given an asset already (it loads nothing).
  bool loaded() const { return loaded_ != nullptr; }
  T* operator->() const { return get().get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.name_ == b.name_; }

 private:
  std::string name_;
  mutable std::shared_ptr<T> loaded_;
};

}  // namespace sg
