#include "engine/scene/scene_loader.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/asset_library.h"
#include "engine/reflect/did_you_mean.h"
#include "engine/reflect/type_registry.h"

namespace sg {

using nlohmann::json;

json parseJsonText(std::string_view text, const std::string& label) {
  // Deep values are refused while parsing: everything that walks a value later recurses.
  auto depthLimit = [&](int depth, json::parse_event_t, json&) {
    if (depth > kMaxJsonDepth)
      throw SceneLoadError(label + ": values are nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return true;
  };
  try {
    return json::parse(text.begin(), text.end(), depthLimit);
  } catch (const json::exception& e) {  // syntax, and numbers that do not fit (1e400)
    throw SceneLoadError(label + ": not valid JSON: " + e.what());
  }
}

json readJsonFile(const std::filesystem::path& file, const std::string& what) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec))
    throw SceneLoadError(what + " " + file.string() + ": is not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneLoadError(what + " " + file.string() + ": cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw SceneLoadError(what + " " + file.string() + ": cannot be read");
  return parseJsonText(buffer.str(), what + " " + file.string());
}

std::filesystem::path fileInside(const std::vector<std::filesystem::path>& roots, const std::filesystem::path& file,
                                 const std::string& what) {
  std::error_code ec;
  auto resolved = std::filesystem::weakly_canonical(file, ec);
  if (ec) throw SceneLoadError(what + " " + file.string() + ": cannot be resolved (" + ec.message() + ")");
  std::string searched;
  for (const auto& root : roots) {
    auto base = std::filesystem::weakly_canonical(root, ec);
    if (ec) continue;
    auto rel = resolved.lexically_relative(base);
    if (!rel.empty() && !rel.is_absolute() && *rel.begin() != "..") return resolved;
    searched += (searched.empty() ? "" : ", ") + base.string();
  }
  throw SceneLoadError(what + " " + file.string() + ": is outside the content folder " + searched);
}

namespace {

const std::vector<std::string> kObjectKeys = {"name", "tag", "active", "position", "rotation", "scale",
                                              "components", "children", "prefab"};

std::vector<std::string> componentClassNames() {
  std::vector<std::string> out;
  for (const std::string& name : TypeRegistry::instance().names())
    if (const TypeInfo* t = TypeRegistry::instance().find(name); t && t->create) out.push_back(name);
  return out;
}

// One component's fields, applied after the whole tree exists.
struct FieldJob {
  Component* component;
  const TypeInfo* type;
  const json* fields;
  GameObject* scope;  // prefab root for prefab content, null for the scene
  std::string origin; // "" or " (prefab `x`)"
  std::string source; // the file the component was written in, for messages
};

class Builder final : public ValueContext {
 public:
  Builder(const std::string& label, std::function<const SceneLoader::Prefab&(const std::string&, const std::string&)> prefab)
      : label_(label), prefab_(std::move(prefab)) {}

  // What is being read now: the scene, or the prefab (innermost first) it instances.
  std::string source() const { return sources_.empty() ? label_ : sources_.back(); }

  [[noreturn]] void fail(const std::string& where, const std::string& what) const { failIn(source(), where, what); }
  [[noreturn]] static void failIn(const std::string& source, const std::string& where, const std::string& what) {
    throw SceneLoadError(source + ": " + where + (where.empty() ? "" : ": ") + what);
  }

  std::unique_ptr<GameObject> build(const json& node, const std::string& parentPath, std::vector<std::string>& prefabChain,
                                    int depth = 0) {
    std::string guessName = node.is_object() && node.contains("name") && node["name"].is_string()
                                ? node["name"].get<std::string>()
                                : (node.is_object() && node.contains("prefab") && node["prefab"].is_string()
                                       ? node["prefab"].get<std::string>()
                                       : "?");
    std::string where = "object " + parentPath + "/" + guessName;
    if (!node.is_object()) fail("object under " + (parentPath.empty() ? "/" : parentPath), "expected an object, got " + shortJson(node));
    if (depth > kMaxObjectDepth)
      fail(where, "objects are nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    for (auto& [key, _] : node.items())
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
        fail(where, "unknown key `" + key.substr(0, 80) + "`" + didYouMean(key, kObjectKeys));

    std::unique_ptr<GameObject> obj;
    std::string origin;
    if (node.contains("prefab")) {
      if (!node["prefab"].is_string()) fail(where, "`prefab` must be a prefab name");
      std::string name = node["prefab"].get<std::string>();
      if (std::find(prefabChain.begin(), prefabChain.end(), name) != prefabChain.end())
        fail(where, "prefab `" + name + "` contains itself");
      if (prefabChain.size() >= kMaxPrefabChain)
        fail(where, "prefabs are nested deeper than " + std::to_string(kMaxPrefabChain) + " (a prefab inside a prefab ...)");
      const SceneLoader::Prefab* def = nullptr;
      try {
        def = &prefab_(name, where);
      } catch (const SceneLoadError& e) {
        throw SceneLoadError(source() + ": " + e.what());
      }
      prefabChain.push_back(name);
      sources_.push_back("prefab " + def->file.string() + " (used by " + label_ + ")");
      std::size_t firstJob = jobs_.size();
      obj = build(def->doc, parentPath, prefabChain, depth + 1);
      sources_.pop_back();
      prefabChain.pop_back();
      // The prefab's own references start at its root.
      for (std::size_t i = firstJob; i < jobs_.size(); ++i)
        if (!jobs_[i].scope) {
          jobs_[i].scope = obj.get();
          jobs_[i].origin = " (prefab `" + name + "`)";
        }
      where = "object " + parentPath + "/" + (node.contains("name") ? guessName : obj->name());
    } else {
      if (!node.contains("name") || !node["name"].is_string()) fail(where, "every object needs a `name` string");
      obj = std::make_unique<GameObject>(node["name"].get<std::string>());
    }
    applyObjectKeys(*obj, node, where);
    std::string path = parentPath + "/" + obj->name();

    if (node.contains("components")) {
      const json& list = node["components"];
      if (!list.is_array()) fail(where, "`components` must be a list");
      std::map<const TypeInfo*, std::size_t> overridden;
      for (const json& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          fail(where, "each component needs a `type` string");
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type || !type->create)
          fail(where, "unknown component type `" + typeName.substr(0, 80) + "`" + didYouMean(typeName, componentClassNames()));
        // On a prefab instance, a listed type first overrides the prefab's own components of it.
        Component* target = nullptr;
        std::size_t& seen = overridden[type];
        std::size_t n = 0;
        for (auto& existing : obj->components())
          if (existing->typeInfo() == type && n++ == seen) {
            target = existing.get();
            break;
          }
        ++seen;
        if (!target) {
          auto created = type->create();
          target = &obj->addComponent(std::move(created));
        }
        jobs_.push_back({target, type, &cj, nullptr, origin, source()});
      }
    }
    if (node.contains("children")) {
      const json& list = node["children"];
      if (!list.is_array()) fail(where, "`children` must be a list");
      for (const json& child : list) {
        obj->addChild(build(child, path, prefabChain, depth + 1));
      }
    }
    return obj;
  }

  void applyObjectKeys(GameObject& obj, const json& node, const std::string& where) {
    try {
      if (node.contains("name")) {
        if (!node["name"].is_string()) throw FieldError("`name` must be a string");
        obj.setName(node["name"].get<std::string>());
      }
      if (node.contains("tag")) {
        if (!node["tag"].is_string()) throw FieldError("`tag` must be a string");
        obj.setTag(node["tag"].get<std::string>());
      }
      if (node.contains("active")) {
        if (!node["active"].is_boolean()) throw FieldError("`active` must be true or false");
        obj.setActive(node["active"].get<bool>());
      }
      Vec3 v;
      if (node.contains("position")) obj.transform().setLocalPosition(transformKey(node, "position", v));
      if (node.contains("rotation")) obj.transform().setLocalEulerAngles(transformKey(node, "rotation", v));
      if (node.contains("scale")) {
        v = {1, 1, 1};
        transformKey(node, "scale", v);
        if (node["scale"].size() == 2) v.z = 1;
        obj.transform().setLocalScale(v);
      }
    } catch (const FieldError& e) {
      fail(where, e.what());
    }
  }

  // A transform key, every number within the world bound.
  Vec3 transformKey(const json& node, const char* key, Vec3& v) {
    try {
      if (node[key].is_array())
        for (const json& n : node[key])
          if (n.is_number()) checkNumberInRange(n.get<double>(), -kWorldBound, kWorldBound);
      FieldTraits<Vec3>::fromJson(v, node[key], *this);
    } catch (const FieldError& e) {
      throw FieldError(std::string("`") + key + "`: " + e.what());
    }
    return v;
  }

  void applyFields(Scene& scene) {
    scene_ = &scene;
    for (auto& job : jobs_) {
      scope_ = job.scope;
      std::string where = "object " + job.component->gameObject().path() + job.origin + ": component `" + job.type->name + "`";
      for (auto& [key, value] : job.fields->items()) {
        if (key == "type") continue;
        try {
          if (key == "enabled") {
            if (!value.is_boolean()) throw FieldError("expected true or false, got " + shortJson(value));
            job.component->setEnabled(value.get<bool>());
            continue;
          }
          const FieldInfo* field = job.type->findField(key);
          if (!field) {
            auto names = job.type->fieldNames();
            names.push_back("enabled");
            std::string hint = didYouMean(key, names);
            throw FieldError("`" + job.type->name + "` has no such field" +
                             (hint.empty() ? "; its fields are " + joinNames(names) : hint));
          }
          field->fromJson(job.component, value, *this);
        } catch (const FieldError& e) {
          failIn(job.source, where + ": field `" + key.substr(0, 80) + "`", e.what());
        }
      }
    }
  }

  // Runs once every reference has been resolved: what the registration calls required
  // must have been given a value, here or by a prefab.
  void checkRequired() {
    std::set<Component*> checked;
    for (auto& job : jobs_) {
      if (!checked.insert(job.component).second) continue;
      for (const FieldInfo* field : job.type->allFields())
        if (field->required() && field->isEmpty(job.component))
          failIn(job.source,
                 "object " + job.component->gameObject().path() + job.origin + ": component `" + job.type->name +
                     "`: field `" + field->name() + "`",
                 "is required but left empty");
    }
  }

  void resolveObject(std::string path, std::function<void(GameObject&)> assign) override {
    GameObject* found = nullptr;
    if (scope_ && !path.starts_with("/")) {
      if (path.empty() || path == ".") found = scope_;
      else if (Transform* t = scope_->transform().find(path)) found = &t->gameObject();
    } else {
      found = scene_->findByPath(path);
    }
    if (!found) throw FieldError("path `" + path + "` names no object" + (scope_ && !path.starts_with("/") ? " in the prefab" : " in the scene"));
    assign(*found);
  }

  void checkAsset(std::string_view kind, std::string_view name) override {
    auto& lib = AssetLibrary::instance();
    std::string k(kind), n(name);
    if (!lib.locate(k, n)) throw FieldError(k + " `" + n + "` is missing: looked in " + lib.describeSearch(k));
    lib.loadAhead(k, n);  // the scene's pictures decode while the rest of it loads
  }

 private:
  std::string label_;
  std::function<const SceneLoader::Prefab&(const std::string&, const std::string&)> prefab_;
  std::vector<std::string> sources_;
  std::vector<FieldJob> jobs_;
  Scene* scene_ = nullptr;
  GameObject* scope_ = nullptr;
};

}  // namespace

const SceneLoader::Prefab& SceneLoader::prefab(const std::string& name, const std::string& where) {
  if (auto it = prefabCache_.find(name); it != prefabCache_.end()) return it->second;
  bool plainName = !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos;
  std::string searched;
  for (const auto& dir : prefabDirs_) {
    auto file = dir / (name + ".json");
    std::error_code ec;
    if (plainName && std::filesystem::is_regular_file(file, ec)) {
      json doc = readJsonFile(file, "prefab");
      return prefabCache_.emplace(name, Prefab{std::move(doc), file}).first->second;
    }
    searched += (searched.empty() ? "" : ", ") + dir.string();
  }
  throw SceneLoadError(where + ": prefab `" + name + "` not found in " + searched);
}


std::unique_ptr<Scene> SceneLoader::loadFile(const std::filesystem::path& file, const std::string& name, int buildIndex) {
  json doc = readJsonFile(file, "scene");
  return loadJson(doc, "scene " + file.string(), name, buildIndex);
}

std::unique_ptr<Scene> SceneLoader::loadJson(const json& doc, const std::string& label, const std::string& name,
                                             int buildIndex) {
  Builder builder(label, [&](const std::string& prefabName, const std::string& where) -> const Prefab& {
    return prefab(prefabName, where);
  });
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw SceneLoadError(label + ": expected an object with an `objects` list");
  for (auto& [key, _] : doc.items())
    if (key != "objects" && key != "name")
      throw SceneLoadError(label + ": unknown key `" + key.substr(0, 80) + "`" + didYouMean(key, {"objects", "name"}));

  auto scene = std::make_unique<Scene>(name, buildIndex);
  std::vector<std::string> chain;
  for (const json& node : doc["objects"]) scene->addRoot(builder.build(node, "", chain));
  builder.applyFields(*scene);
  builder.checkRequired();
  return scene;
}

}  // namespace sg
