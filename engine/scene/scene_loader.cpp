/*
 * Builds a scene in three passes of one Builder. build() makes the objects and components and
 * queues a job for each listed component, applyFields() runs the jobs once every path can be
 * resolved, and checkRequired() then looks for fields still empty. Jobs hold raw pointers into the
 * scene's document and the cached prefab documents, so both must stay in place until the last
 * pass. SceneLoader hands prefabs to the Builder through a callback and keeps them from one load
 * to the next. Value faults start as FieldError and leave as SceneLoadError, with the source and
 * object path added on the way.
 */
#include "engine/scene/scene_loader.h"

#include <optional>
#include <set>

#include "engine/core/asset_library.h"
#include "engine/core/content_reader.h"
#include "engine/reflect/did_you_mean.h"
#include "engine/reflect/type_registry.h"

namespace sg {

using nlohmann::json;

json parseJsonText(std::string_view text, const std::string& label) {
  // Deep values are refused while parsing: everything that walks a value later recurses.
  auto depthLimit = [&](int depth, json::parse_event_t, json&) {
    // SceneLoadError is not a json::exception, so this refusal passes the catch below with its own
    // text, while the library's errors are rewrapped with the label.
    if (depth > kMaxJsonDepth)
      throw SceneLoadError(label + ": values are nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    // False would not stop the parse: the library would drop the value and carry on without it.
    return true;
  };
  try {
    return json::parse(text.begin(), text.end(), depthLimit);
  } catch (const json::exception& e) {  // syntax, and numbers that do not fit (1e400)
    throw SceneLoadError(label + ": not valid JSON: " + e.what());
  }
}

// An empty result means only that readContent() gave nothing. A file that is there but cannot be
// read or parsed throws, so a caller that tries several folders does not pass over a broken one.
std::optional<json> readJsonFileIfThere(const std::filesystem::path& file, const std::string& what) {
  std::optional<std::string> text;
  try {
    text = readContent(file);
  } catch (const std::runtime_error& e) {
    throw SceneLoadError(what + " " + e.what());
  }
  if (!text) return std::nullopt;
  return parseJsonText(*text, what + " " + file.string());
}

json readJsonFile(const std::filesystem::path& file, const std::string& what) {
  std::optional<json> doc = readJsonFileIfThere(file, what);
  if (!doc) throw SceneLoadError(what + " " + file.string() + ": is not a file");
  return std::move(*doc);
}

std::filesystem::path fileInside(const std::vector<std::filesystem::path>& roots, const std::filesystem::path& file,
                                 const std::string& what) {
  // By the names alone: content may sit where nothing can be asked of a file system (an
  // APK's assets), and a name that climbs out with ".." is refused all the same.
  auto resolved = file.lexically_normal();
  std::string searched;
  for (const auto& root : roots) {
    auto base = root.lexically_normal();
    auto rel = resolved.lexically_relative(base);
    // With the root "content/scenes", the file "content/scenes/../x.json" becomes
    // "content/x.json", which is "../x.json" seen from the root, and so it is refused. An empty
    // rel means that no relative path exists, as between an absolute and a relative one.
    if (!rel.empty() && !rel.is_absolute() && *rel.begin() != "..") return resolved;
    searched += (searched.empty() ? "" : ", ") + base.string();
  }
  throw SceneLoadError(what + " " + file.string() + ": is outside the content folder " + searched);
}

namespace {

// Must keep the order of the slots array in ObjectKeys::slot(), which pairs the two by index. A
// new key needs its pointer at the same place there.
const std::vector<std::string> kObjectKeys = {"name", "tag", "active", "position", "rotation", "scale",
                                              "components", "children", "prefab"};

// Types without a create function cannot be listed in a scene, so they are left out of the
// suggestions.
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
  // Points into the scene's document or a cached prefab's, neither of which may change or go away
  // before checkRequired() is done.
  const json* fields;
  GameObject* scope;  // prefab root for prefab content, null for the scene
  std::string origin; // "" or " (prefab `x`)"
  std::string source; // the file the component was written in, for messages
};

// Good for one load only: the job list is never cleared, so a second document needs a new Builder.
class Builder final : public ValueContext {
 public:
  Builder(const std::string& label, std::function<const SceneLoader::Prefab&(const std::string&, const std::string&)> prefab)
      : label_(label), prefab_(std::move(prefab)) {}

  // What is being read now: the scene, or the prefab (innermost first) it instances.
  std::string source() const { return sources_.empty() ? label_ : sources_.back(); }

  [[noreturn]] void fail(const std::string& where, const std::string& what) const { failIn(source(), where, what); }
  // The later passes call this with the source saved in the job, because sources_ is empty again
  // by then.
  [[noreturn]] static void failIn(const std::string& source, const std::string& where, const std::string& what) {
    throw SceneLoadError(source + ": " + where + (where.empty() ? "" : ": ") + what);
  }

  // Recursive: prefab roots and children come back through here, and the caller owns the result.
  // prefabChain lists the prefabs being built around this node. depth grows with each call on the
  // way down, so a prefab instance takes two levels, one for its own node and one for the prefab's
  // root.
  std::unique_ptr<GameObject> build(const json& node, const std::string& parentPath, std::vector<std::string>& prefabChain,
                                    int depth = 0) {
    if (!node.is_object()) fail("object under " + (parentPath.empty() ? "/" : parentPath), "expected an object, got " + shortJson(node));
    // Every key is looked up once; what the object is called is worked out only for a message.
    ObjectKeys keys;
    // Kept for after the loop, so that the message can name the object whichever key comes first.
    const std::string* unknown = nullptr;  // the first key objects do not have
    for (auto it = node.begin(); it != node.end(); ++it)
      if (const json** slot = keys.slot(it.key())) *slot = &it.value();
      else if (!unknown) unknown = &it.key();
    std::unique_ptr<GameObject> obj;
    bool named = keys.name && keys.name->is_string();
    // Also serves messages about a missing or wrong name, hence the fallback to the prefab's name
    // and then to "?".
    auto guessName = [&] {
      return named ? keys.name->get<std::string>()
                   : (keys.prefab && keys.prefab->is_string() ? keys.prefab->get<std::string>() : std::string("?"));
    };
    auto where = [&] { return "object " + parentPath + "/" + guessName(); };
    if (depth > kMaxObjectDepth)
      fail(where(), "objects are nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    if (unknown) fail(where(), "unknown key `" + unknown->substr(0, 80) + "`" + didYouMean(*unknown, kObjectKeys));

    std::string origin;
    if (keys.prefab) {
      if (!keys.prefab->is_string()) fail(where(), "`prefab` must be a prefab name");
      const std::string& name = keys.prefab->get_ref<const std::string&>();
      // The chain holds only prefabs still being built. Using one twice side by side is fine, but
      // when a contains b and b contains a, the second a is refused.
      if (std::find(prefabChain.begin(), prefabChain.end(), name) != prefabChain.end())
        fail(where(), "prefab `" + name + "` contains itself");
      if (prefabChain.size() >= kMaxPrefabChain)
        fail(where(), "prefabs are nested deeper than " + std::to_string(kMaxPrefabChain) + " (a prefab inside a prefab ...)");
      const SceneLoader::Prefab* def = nullptr;
      try {
        // The pointer stays good while nested prefabs are loaded, because the cache is a std::map
        // and adding to it moves no entry.
        def = &prefab_(name, where());
      } catch (const SceneLoadError& e) {
        // The lookup does not know which file asked for the prefab, so that is put in front here.
        throw SceneLoadError(source() + ": " + e.what());
      }
      prefabChain.push_back(name);
      sources_.push_back("prefab " + def->file.string() + " (used by " + label_ + ")");
      // Jobs from this index on come from the prefab and are given its root as scope once it is
      // built.
      std::size_t firstJob = jobs_.size();
      // The prefab's root takes this node's place in the tree, so it gets the same parent path.
      std::unique_ptr<GameObject> built = build(def->doc, parentPath, prefabChain, depth + 1);
      sources_.pop_back();
      prefabChain.pop_back();
      // The prefab's own references start at its root.
      for (std::size_t i = firstJob; i < jobs_.size(); ++i)
        if (!jobs_[i].scope) {
          // A job that already has a scope came from a prefab nested in this one and keeps that
          // inner root. The address outlives the move of built, since only the ownership changes
          // hands.
          jobs_[i].scope = built.get();
          jobs_[i].origin = " (prefab `" + name + "`)";
        }
      obj = std::move(built);
    } else {
      if (!named) fail(where(), "every object needs a `name` string");
      obj = std::make_unique<GameObject>(keys.name->get<std::string>());
    }
    // From here an object without a name of its own is called what its prefab calls it.
    std::string called = keys.name ? guessName() : obj->name();
    auto here = [&] { return "object " + parentPath + "/" + called; };
    try {
      // For an instance this works on the prefab's finished root: a key given here replaces the
      // prefab's value, and a key left out keeps it.
      applyObjectKeys(*obj, keys);
    } catch (const FieldError& e) {
      fail(here(), e.what());
    }

    if (keys.components) {
      const json& list = *keys.components;
      if (!list.is_array()) fail(here(), "`components` must be a list");
      // How many of each type this list has taken so far: a few types an object, so a short list.
      std::vector<std::pair<const TypeInfo*, std::size_t>> overridden;
      for (const json& cj : list) {
        auto typeKey = cj.is_object() ? cj.find("type") : cj.end();
        if (!cj.is_object() || typeKey == cj.end() || !typeKey->is_string())
          fail(here(), "each component needs a `type` string");
        const std::string& typeName = typeKey->get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type || !type->create)
          fail(here(), "unknown component type `" + typeName.substr(0, 80) + "`" + didYouMean(typeName, componentClassNames()));
        // On a prefab instance, a listed type first overrides the prefab's own components of it.
        Component* target = nullptr;
        auto counted = std::find_if(overridden.begin(), overridden.end(), [&](const auto& o) { return o.first == type; });
        if (counted == overridden.end()) counted = overridden.insert(overridden.end(), {type, 0});
        // A reference into the vector, good until the next insert, which cannot come before the
        // next list entry.
        std::size_t& seen = counted->second;
        std::size_t n = 0;
        // Finds the component of exactly this type whose position equals seen. If the prefab has
        // two and three are listed here, seen is 0, 1 and 2: the first two entries override, and
        // the third finds no match and adds a new component.
        for (auto& existing : obj->components())
          if (existing->typeInfo() == type && n++ == seen) {
            target = existing.get();
            break;
          }
        // Goes up for added components too, so on a plain object a second entry of the same type
        // skips the one just made and adds another.
        ++seen;
        if (!target) {
          auto created = type->create();
          target = &obj->addComponent(std::move(created));
        }
        // The scope is null for now, and a surrounding prefab fills it in when its own build
        // returns. An instance's overrides therefore resolve paths from where they were written,
        // not from inside the prefab they change. An overridden component has two jobs, and the
        // prefab's was queued first, so the override is applied after it.
        jobs_.push_back({target, type, &cj, nullptr, origin, source()});
      }
    }
    if (keys.children) {
      const json& list = *keys.children;
      if (!list.is_array()) fail(here(), "`children` must be a list");
      // Read after the keys were applied, so children are reported under the instance's own name
      // where it has one.
      std::string path = parentPath + "/" + obj->name();
      for (const json& child : list) {
        obj->addChild(build(child, path, prefabChain, depth + 1));
      }
    }
    return obj;
  }

  // The values of an object's keys, each found once.
  struct ObjectKeys {
    const json *name = nullptr, *tag = nullptr, *active = nullptr, *position = nullptr, *rotation = nullptr,
               *scale = nullptr, *components = nullptr, *children = nullptr, *prefab = nullptr;
    // Where the value of `key` goes; null for a key objects do not have.
    const json** slot(const std::string& key) {
      const json** slots[] = {&name, &tag, &active, &position, &rotation, &scale, &components, &children, &prefab};
      for (std::size_t i = 0; i < kObjectKeys.size(); ++i)
        if (key == kObjectKeys[i]) return slots[i];
      return nullptr;
    }
  };

  // Throws FieldError for a value of the wrong kind.
  void applyObjectKeys(GameObject& obj, const ObjectKeys& keys) {
    if (keys.name) {
      if (!keys.name->is_string()) throw FieldError("`name` must be a string");
      obj.setName(keys.name->get<std::string>());
    }
    if (keys.tag) {
      if (!keys.tag->is_string()) throw FieldError("`tag` must be a string");
      obj.setTag(keys.tag->get<std::string>());
    }
    if (keys.active) {
      if (!keys.active->is_boolean()) throw FieldError("`active` must be true or false");
      obj.setActive(keys.active->get<bool>());
    }
    Vec3 v;
    if (keys.position) obj.transform().setLocalPosition(transformKey(*keys.position, "position", v));
    if (keys.rotation) obj.transform().setLocalEulerAngles(transformKey(*keys.rotation, "rotation", v));
    if (keys.scale) {
      v = {1, 1, 1};
      transformKey(*keys.scale, "scale", v);
      // A scale of two numbers such as [2, 3] ends as (2, 3, 1), whatever the reader left in z.
      if (keys.scale->size() == 2) v.z = 1;
      obj.transform().setLocalScale(v);
    }
  }

  // A transform key's value, every number within the world bound.
  Vec3 transformKey(const json& value, const char* key, Vec3& v) {
    try {
      // Only numbers are checked for range here; an entry of another kind is left for fromJson()
      // to judge.
      if (value.is_array())
        for (const json& n : value)
          if (n.is_number()) checkNumberInRange(n.get<double>(), -kWorldBound, kWorldBound);
      FieldTraits<Vec3>::fromJson(v, value, *this);
    } catch (const FieldError& e) {
      throw FieldError(std::string("`") + key + "`: " + e.what());
    }
    return v;
  }

  // Needs every root to be in the scene already, since a path may lead to any of them. Jobs run in
  // the order they were queued. The fields of one job come in the JSON library's sorted key order,
  // not in the order of the file.
  void applyFields(Scene& scene) {
    scene_ = &scene;
    for (auto& job : jobs_) {
      // resolveObject() reads this member, so it must be set before the job's first field is
      // converted.
      scope_ = job.scope;
      auto where = [&] {
        return "object " + job.component->gameObject().path() + job.origin + ": component `" + job.type->name + "`";
      };
      for (auto& [key, value] : job.fields->items()) {
        // Already used by build() to choose the class.
        if (key == "type") continue;
        try {
          // Belongs to Component itself and is not looked up as a registered field, which is why
          // the list of names for the hint has it added by hand.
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
          failIn(job.source, where() + ": field `" + key.substr(0, 80) + "`", e.what());
        }
      }
    }
  }

  // Runs once every reference has been resolved: what the registration calls required
  // must have been given a value, here or by a prefab.
  void checkRequired() {
    std::set<Component*> checked;
    std::map<const TypeInfo*, std::vector<const FieldInfo*>> requiredOf;  // worked out once a type
    for (auto& job : jobs_) {
      // An overridden component has more than one job but is checked once. The first job supplies
      // the source for the message, so that is the prefab's file.
      if (!checked.insert(job.component).second) continue;
      auto [it, fresh] = requiredOf.try_emplace(job.type);
      if (fresh)
        for (const FieldInfo* field : job.type->allFields())
          if (field->required()) it->second.push_back(field);
      for (const FieldInfo* field : it->second) {
        if (!field->isEmpty(job.component)) continue;
        std::string because;
        if (const auto& when = field->requiredWhen()) {
          const FieldInfo* mode = job.type->findField(when->field);
          // The condition compares the other field's text with the given value. If they differ, or
          // the type has no such field, this one may stay empty.
          if (!mode || mode->toText(job.component) != when->value) continue;
          because = " when `" + when->field + "` is \"" + when->value + "\"";
        }
        failIn(job.source,
               "object " + job.component->gameObject().path() + job.origin + ": component `" + job.type->name +
                   "`: field `" + field->name() + "`",
               "is required" + because + " but left empty");
      }
    }
  }

  void resolveObject(std::string path, std::function<void(GameObject&)> assign) override {
    GameObject* found = nullptr;
    // Scene content has no scope, so all its paths go to findByPath(). Inside a prefab a leading
    // slash does the same, which lets a prefab refer to objects of the scene around it.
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

// The returned reference stays good as long as the loader: entries are not removed or replaced. A
// prefab file changed on disk is therefore not read again by the same loader.
const SceneLoader::Prefab& SceneLoader::prefab(const std::string& name, const std::string& where) {
  if (auto it = prefabCache_.find(name); it != prefabCache_.end()) return it->second;
  // An empty name, or one with a slash or two dots in a row, is looked up in no folder and ends in
  // the not-found error.
  bool plainName = !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos;
  std::string searched;
  for (const auto& dir : prefabDirs_) {
    auto file = dir / (name + ".json");
    if (plainName) {
      // The first folder that has the file wins. If that file is malformed the load fails, and the
      // next folder is not tried.
      if (std::optional<json> doc = readJsonFileIfThere(file, "prefab"))
        return prefabCache_.emplace(name, Prefab{std::move(*doc), file}).first->second;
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
  // contains() has to come first, because operator[] on a const document requires the key to
  // exist.
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw SceneLoadError(label + ": expected an object with an `objects` list");
  // A "name" in the document is accepted but not read: the scene is called what the argument says.
  for (auto& [key, _] : doc.items())
    if (key != "objects" && key != "name")
      throw SceneLoadError(label + ": unknown key `" + key.substr(0, 80) + "`" + didYouMean(key, {"objects", "name"}));

  // Owned here until the return, so a throw from any pass destroys the unfinished scene.
  auto scene = std::make_unique<Scene>(name, buildIndex);
  std::vector<std::string> chain;
  for (const json& node : doc["objects"]) scene->addRoot(builder.build(node, "", chain));
  builder.applyFields(*scene);
  builder.checkRequired();
  return scene;
}

}  // namespace sg
