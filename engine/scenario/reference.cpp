/*
 * Turns a dotted text reference into a Resolved, then reads, compares against or writes what it
 * names. resolveReference picks a starting point (an object for `#`, a game state or component for
 * `@`) and walks the remaining steps one by one, with the Resolved as its only state between
 * steps. Its text, targetObject and set then decide by which of property, field, self and object
 * are filled, so each step must clear what no longer applies. The Resolved points into live
 * objects and must not outlive them.
 */
#include "engine/scenario/reference.h"

#include <cmath>
#include <functional>

#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_manager.h"

namespace sg {

namespace {

// Keeps empty parts (`a..b` gives `a`, an empty part and `b`) and returns at least one, so callers
// may read parts[0] unchecked.
std::vector<std::string> splitDots(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    auto dot = s.find('.', start);
    parts.push_back(s.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

// "Field[3]" → ("Field", 3)
std::pair<std::string, std::optional<std::size_t>> splitIndex(const std::string& seg) {
  auto open = seg.find('[');
  // The search comes first because back() on an empty segment would be undefined.
  if (open == std::string::npos || seg.back() != ']') return {seg, std::nullopt};
  std::string digits = seg.substr(open + 1, seg.size() - open - 2);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
    throw ReferenceError("`" + seg + "`: the index must be a whole number");
  return {seg.substr(0, open), std::stoul(digits)};
}

// The order sets precedence: a match in the active scene wins over one in the persistent scene.
std::vector<Scene*> openScenes(World& world, SceneManager& scenes) {
  std::vector<Scene*> out;
  if (scenes.active()) out.push_back(scenes.active());
  out.push_back(&world.persistentScene());
  return out;
}

GameObject* findActiveByName(const std::vector<Scene*>& scenes, const std::string& name) {
  GameObject* found = nullptr;
  for (Scene* s : scenes) {
    s->visit([&](GameObject& o) {
      // The callback cannot end the visit, so `!found` keeps the first match from being replaced
      // by later ones.
      if (!found && o.name() == name && o.activeInHierarchy() && !o.destroyQueued()) found = &o;
    });
    if (found) break;
  }
  return found;
}

// Excludes the starting object itself, and unlike findActiveByName also accepts inactive objects.
GameObject* findDescendant(GameObject& from, const std::string& name) {
  GameObject* found = nullptr;
  from.visit([&](GameObject& o) {
    if (!found && &o != &from && o.name() == name) found = &o;
  });
  return found;
}

// Keep in step with objectPropertyText: a name listed here without a branch there would read as
// empty text.
const std::vector<std::string> kObjectProperties = {"active", "activeSelf", "name",  "tag",        "position",
                                                    "localPosition", "rotation", "scale", "childCount", "parent"};

bool isObjectProperty(const std::string& s) {
  return std::find(kObjectProperties.begin(), kObjectProperties.end(), s) != kObjectProperties.end();
}

std::string objectPropertyText(GameObject& o, const std::string& p) {
  auto& t = o.transform();
  if (p == "active") return o.activeInHierarchy() ? "true" : "false";
  if (p == "activeSelf") return o.activeSelf() ? "true" : "false";
  if (p == "name") return o.name();
  if (p == "tag") return o.tag();
  if (p == "position") return FieldTraits<Vec3>::toText(t.position());
  if (p == "localPosition") return FieldTraits<Vec3>::toText(t.localPosition());
  if (p == "rotation") return FieldTraits<Vec3>::toText(t.eulerAngles());
  // `scale` is the local scale, whereas `position` has `localPosition` as its separate local
  // counterpart.
  if (p == "scale") return FieldTraits<Vec3>::toText(t.localScale());
  if (p == "childCount") return std::to_string(t.childCount());
  if (p == "parent") return t.parent() ? t.parent()->gameObject().path() : "null";
  return "";
}

}  // namespace

Resolved resolveReference(const std::string& ref, World& world, SceneManager& scenes) {
  if (ref.size() < 2 || (ref[0] != '@' && ref[0] != '#'))
    throw ReferenceError("`" + ref + "` is not a reference (it starts with @ or #)");
  auto scenesOpen = openScenes(world, scenes);
  auto& registry = TypeRegistry::instance();
  Resolved r;
  std::vector<std::string> steps;

  if (ref[0] == '#') {
    // Names may contain dots: take the longest leading run of segments that names an object.
    auto parts = splitDots(ref.substr(1));
    GameObject* found = nullptr;
    std::size_t used = 0;
    // For `#Gate.2.position` this tries `Gate.2.position`, then `Gate.2`; if that one exists, used
    // is 2 and `position` is left as the only step.
    for (std::size_t n = parts.size(); n >= 1 && !found; --n) {
      std::string name = parts[0];
      for (std::size_t i = 1; i < n; ++i) name += "." + parts[i];
      // A slash makes the candidate a hierarchy path instead of a bare name.
      if (name.find('/') != std::string::npos) {
        for (Scene* s : scenesOpen)
          if ((found = s->findByPath(name))) break;
      } else {
        found = findActiveByName(scenesOpen, name);
      }
      // Recorded inside the body because `--n` runs once more before the loop sees that something
      // was found.
      if (found) used = n;
    }
    if (!found) throw ReferenceError("no active object named `" + parts[0] + "` in the open scenes");
    r.object = found;
    r.refersToObject = true;
    steps.assign(parts.begin() + static_cast<long>(used), parts.end());
  } else {
    auto parts = splitDots(ref.substr(1));
    const std::string& typeName = parts[0];
    // A game state fills only self and type; with no object behind it, a first step that is not
    // one of its fields fails.
    if (auto global = registry.global(typeName)) {
      r.self = global->get();
      r.type = global->type;
    } else {
      const TypeInfo* type = registry.find(typeName);
      if (!type) throw ReferenceError("no component class or game state named `" + typeName + "`");
      Component* first = nullptr;
      for (Scene* s : scenesOpen) {
        s->visit([&](GameObject& o) {
          // Objects queued for destruction are passed over, but activity is not checked here,
          // unlike in the `#` lookup by name.
          if (first || o.destroyQueued()) return;
          for (auto& c : o.components()) {
            const TypeInfo* ct = registry.infoOf(*c);
            if (ct && ct->isA(*type)) {
              first = c.get();
              return;
            }
          }
        });
        if (first) break;
      }
      if (!first) {
        // A class-wide value needs no live component: `@AdCalls.appOpenAllowed` before the first scene.
        const FieldInfo* f = parts.size() == 2 ? type->findField(parts[1]) : nullptr;
        if (!f || !f->classWide()) throw ReferenceError("no `" + typeName + "` component in the open scenes");
        // Only its address matters: text and set require a non-null self before they use a field.
        static char noOwner;
        r.self = &noOwner;
        r.type = type;
        r.field = f;
        return r;
      }
      r.component = first;
      r.object = &first->gameObject();
      r.self = first;
      // Takes the type of the component found, which may derive from the one named, so the fields
      // of the derived class can be reached as well.
      r.type = registry.infoOf(*first);
    }
    steps.assign(parts.begin() + 1, parts.end());
  }

  // The numbered cases are tried in order and the first match wins, so a field hides a child
  // object of the same name.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    bool last = i + 1 == steps.size();
    auto [name, index] = splitIndex(steps[i]);
    if (name.empty()) throw ReferenceError("`" + ref + "`: empty step");

    // After a step that named a value (not something to walk through), only `count` may follow.
    if (r.field && !r.refersToObject) {
      // The field stays set beside the property, because text needs it to count the entries.
      if (name == "count" && last && r.field->count(r.self)) {
        r.property = "count";
        continue;
      }
      throw ReferenceError("`" + ref + "`: `" + r.field->name() + "` is a value, it has no `" + name + "`");
    }
    if (!r.property.empty() && !r.refersToObject)
      throw ReferenceError("`" + ref + "`: `" + r.property + "` has no `" + name + "`");

    // 1. A field of the current component (or game-state object).
    if (r.self && r.type && !(r.refersToObject && !r.component && r.object)) {
      if (const FieldInfo* f = r.type->findField(name)) {
        if (index && !f->count(r.self)) throw ReferenceError("`" + ref + "`: `" + name + "` is not a list field");
        r.field = f;
        r.index = index;
        r.property.clear();
        // A field may point at a component or straight at an object; either way toObj ends up as
        // the object, and toComp stays null in the second case.
        Component* toComp = f->component(r.self, index);
        GameObject* toObj = toComp ? &toComp->gameObject() : f->object(r.self, index);
        if (f->count(r.self) && !index) {
          r.refersToObject = false;  // a whole list: only `count` may follow
          continue;
        }
        if (toObj) {
          // Walking on from a reference: the object (and component) it points at.
          if (!last) {
            // Moves the whole position to the target. When the field held a plain object, self
            // becomes null, so the next step skips the field lookup and searches that object's
            // components, properties and children.
            r.object = toObj;
            r.component = toComp;
            r.self = toComp;
            r.type = toComp ? registry.infoOf(*toComp) : nullptr;
            r.field = nullptr;
            r.index.reset();
          }
          r.refersToObject = true;
          // On the last step field and self still describe the owner, so set can write the
          // reference itself, while object already gives its target.
          if (last) r.object = toObj;
        } else {
          // Plain values and null references both stop here: any further step except a list's
          // `count` throws.
          r.refersToObject = false;
        }
        continue;
      }
      if (r.component && name == "enabled") {
        r.property = "enabled";
        r.refersToObject = false;
        continue;
      }
    }
    if (index) throw ReferenceError("`" + ref + "`: `" + name + "` is not a list field");
    GameObject* obj = r.object;
    if (!obj) throw ReferenceError("`" + ref + "`: no field `" + name + "` on `" + (r.type ? r.type->name : "?") + "`");
    // 2. A component of that type on the current object.
    if (const TypeInfo* type = registry.find(name); type && type->isInstance) {
      Component* found = nullptr;
      for (auto& c : obj->components())
        if (type->isInstance(*c) && !found) found = c.get();
      if (found) {
        r.component = found;
        r.self = found;
        r.type = registry.infoOf(*found);
        r.field = nullptr;
        r.refersToObject = true;
        continue;
      }
    }
    // 3. A property of the current object.
    if (isObjectProperty(name)) {
      // In mid-walk `parent` moves to the parent object; as the last step it stays a property,
      // which reads as the parent's path or `null`.
      if (name == "parent" && !last) {
        if (!obj->transform().parent()) throw ReferenceError("`" + ref + "`: " + obj->path() + " has no parent");
        // obj is a local copy of the pointer, so clearing r does not lose the child whose parent
        // is read next.
        r = Resolved{};
        r.object = &obj->transform().parent()->gameObject();
        r.refersToObject = true;
        continue;
      }
      r.property = name;
      // Clearing the component matters to set, which accepts `rotation` only when none is held.
      r.component = nullptr;
      r.self = nullptr;
      r.field = nullptr;
      r.refersToObject = false;
      continue;
    }
    // 4. A descendant with that name.
    if (GameObject* d = findDescendant(*obj, name)) {
      r = Resolved{};
      r.object = d;
      r.refersToObject = true;
      continue;
    }
    throw ReferenceError("`" + ref + "`: " + obj->path() + " has no field, component, property or child `" + name + "`");
  }
  return r;
}

// Properties are tested before the field because `count` keeps its field set, and would otherwise
// print the list itself.
std::string Resolved::text() const {
  if (property == "count") return std::to_string(field ? field->count(self).value_or(0) : 0);
  if (property == "enabled") return component && component->enabled() ? "true" : "false";
  if (!property.empty() && object) return objectPropertyText(*object, property);
  if (field && self) {
    if (index) {
      auto n = field->count(self).value_or(0);
      // A bad index is reported in the text instead of thrown: index 5 of a list of 3 reads
      // `<index 5 out of range, 3 entries>`.
      if (*index >= n) return "<index " + std::to_string(*index) + " out of range, " + std::to_string(n) + " entries>";
      if (Component* c = field->component(self, index)) return c->gameObject().path();
      if (GameObject* o = field->object(self, index)) return o->path();
      return "null";
    }
    return field->toText(self);
  }
  if (object) return object->path() + " " + (object->activeInHierarchy() ? "active" : "inactive");
  return "null";
}

GameObject* Resolved::targetObject() const {
  if (field && self) {
    // Asks the field anew on each call, so the answer follows a reference that was reassigned
    // after resolving.
    if (Component* c = field->component(self, index)) return &c->gameObject();
    return field->object(self, index);
  }
  // A property names a value, so even a final `parent` gives null here.
  return property.empty() ? object : nullptr;
}

void Resolved::set(const std::string& value) const {
  if (property == "enabled" && component) {
    bool on = false;
    FieldTraits<bool>::fromText(on, value);
    component->setEnabled(on);
    return;
  }
  // Both names write the object's own flag, but `active` reads the state in the hierarchy, so it
  // can differ from what was just set.
  if ((property == "activeSelf" || property == "active") && object) {
    bool on = false;
    FieldTraits<bool>::fromText(on, value);
    object->setActive(on);
    return;
  }
  if (property == "rotation" && object && !component) {
    // Turns it as code would (a dynamic body takes the new pose): a car put on its roof.
    Vec3 euler{};
    FieldTraits<Vec3>::fromText(euler, value);
    object->transform().setEulerAngles(euler);
    return;
  }
  // Everything not handled above is read-only, `position` and `count` included.
  if (!property.empty()) throw std::runtime_error("`" + property + "` cannot be set");
  if (!field || !self) throw std::runtime_error("this reference names an object, not a field");
  if (index) throw std::runtime_error("a list entry cannot be set");
  field->fromText(self, value);
}

// Equal text matches at once; otherwise both sides must be comma-separated number lists of the
// same length, each pair within 0.0001. So `0.50,2` equals `0.5, 2`, but `1,2` does not equal
// `1,2,0`.
bool scenarioValuesEqual(const std::string& actual, const std::string& expected) {
  if (actual == expected) return true;
  auto numbers = [](const std::string& s) -> std::optional<std::vector<double>> {
    std::vector<double> out;
    std::size_t start = 0;
    while (true) {
      auto comma = s.find(',', start);
      std::string part = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      char* end = nullptr;
      double v = std::strtod(part.c_str(), &end);
      // The number must use up the whole part, so `3px` or an empty part makes the text no number
      // list, and only an exact match counts.
      if (part.empty() || end != part.c_str() + part.size()) return std::nullopt;
      out.push_back(v);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return out;
  };
  auto a = numbers(actual), e = numbers(expected);
  if (!a || !e || a->size() != e->size()) return false;
  for (std::size_t i = 0; i < a->size(); ++i)
    if (std::fabs((*a)[i] - (*e)[i]) > 1e-4) return false;
  return true;
}

}  // namespace sg
