// type_registry.h — one reflection registry for every component class (and the few plain
// game-state classes): fields and operations by name. Scene loading sets fields through it,
// buttons and delayed calls call operations through it, the scenario runner reads fields.
//
// A class registers itself beside its definition:
//   SG_REFLECT(Blinker) {
//     t.field("interval", &Blinker::interval);
//     t.field("target", &Blinker::target).required();   // a scene must set it
//     t.field("lamp", &Blinker::lamp).requiredWhen("mode", "lamp");  // in that mode only
//     t.field("layer", &Blinker::layer).oneOf(kSortingLayers, "sorting layer");
//     t.op("Blink", &Blinker::Blink);
//   }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/reflect/field_traits.h"

namespace sg {

using OpArg = std::variant<std::monostate, int, float, std::string>;
std::string describe(const OpArg& arg);

class FieldInfo {
 public:
  explicit FieldInfo(std::string name) : name_(std::move(name)) {}
  virtual ~FieldInfo() = default;
  const std::string& name() const { return name_; }

  // A scene that leaves a required field empty (no object, no asset, no text, no entries)
  // is rejected when it loads.
  bool required() const { return required_; }
  void setRequired() { required_ = true; }
  // Required only while another text field of the component holds one value (a mode).
  struct Condition {
    std::string field, value;
  };
  const std::optional<Condition>& requiredWhen() const { return requiredWhen_; }
  void setRequiredWhen(Condition condition) {
    required_ = true;
    requiredWhen_ = std::move(condition);
  }
  virtual bool isEmpty(const void*) const { return false; }
  // Text fields that must be one of a known set of names (sorting layers).
  void setAllowed(std::vector<std::string> names, std::string what) {
    allowed_ = std::move(names);
    allowedWhat_ = std::move(what);
  }
  // Throws FieldError when `text` is not one of the allowed names.
  void checkAllowed(const std::string& text) const;
  // Decimal fields (numbers, vectors and lists of them) take values within a range, the world
  // bound unless the registration narrows it; every number of the value must lie in it.
  struct Range {
    double min, max;
  };
  void setRange(Range range) { range_ = range; }
  const std::optional<Range>& range() const { return range_; }
  // Throws FieldError naming the allowed range when `v` is outside it.
  // `heldAsFloat`: `v` is the value as a float field keeps it, checked against the bounds as a
  // float holds them (1e-6 kept in a float is a hair under 1e-6).
  void checkInRange(double v, bool heldAsFloat = false) const;

  virtual std::string toText(const void* self) const = 0;
  virtual void fromText(void* self, std::string_view text) const = 0;
  virtual void fromJson(void* self, const nlohmann::json& value, ValueContext& ctx) const = 0;
  virtual void copy(void* dst, const void* src, const CopyMap& map) const = 0;
  // Lists: their length. Other fields: nothing.
  virtual std::optional<std::size_t> count(const void*) const { return std::nullopt; }
  // References (or lists of them, by index): what they point at; null otherwise.
  virtual GameObject* object(const void*, std::optional<std::size_t> = {}) const { return nullptr; }
  virtual Component* component(const void*, std::optional<std::size_t> = {}) const { return nullptr; }
  // A class-wide value: it needs no live owner, and copying an object leaves it alone.
  virtual bool classWide() const { return false; }

 private:
  std::string name_;
  bool required_ = false;
  std::optional<Condition> requiredWhen_;
  std::vector<std::string> allowed_;
  std::string allowedWhat_;
  std::optional<Range> range_;
};

struct OpInfo {
  enum class Arg { None, Int, Float, String };
  std::string name;
  Arg arg = Arg::None;
  std::function<void(void* self, const OpArg&)> call;
};

class TypeInfo {
 public:
  std::string name;
  std::type_index type = typeid(void);
  std::optional<std::type_index> base;
  std::function<std::unique_ptr<Component>()> create;  // components only
  std::function<bool(const Component&)> isInstance;    // components only
  std::vector<std::unique_ptr<FieldInfo>> fields;
  std::vector<OpInfo> ops;

  const TypeInfo* baseInfo() const;
  // Own fields first, then the base class's.
  const FieldInfo* findField(std::string_view field) const;
  const OpInfo* findOp(std::string_view op) const;
  bool isA(const TypeInfo& other) const;
  // Every field and operation name, own first, for messages that list them.
  std::vector<std::string> fieldNames() const;
  std::vector<std::string> opNames() const;
  // Every field, own first then the base class's.
  std::vector<const FieldInfo*> allFields() const;
};

namespace detail {

template <class T>
struct IsList : std::false_type {};
template <class U>
struct IsList<std::vector<U>> : std::true_type {};

// Decimal values: what a range applies to, number by number.
template <class T>
constexpr bool kDecimal = std::is_floating_point_v<T> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>;
template <class U>
constexpr bool kDecimal<std::vector<U>> = kDecimal<U>;
// What a registration may give a range: decimals, and whole numbers when it says so.
template <class T>
constexpr bool kRangeable = kDecimal<T> || (std::is_integral_v<T> && !std::is_same_v<T, bool>);
template <class U>
constexpr bool kRangeable<std::vector<U>> = kRangeable<U>;

template <class T, class F>
void eachNumber(const T& v, F&& f) {
  if constexpr (std::is_arithmetic_v<T>) {
    f(static_cast<double>(v));
  } else if constexpr (std::is_same_v<T, Vec2>) {
    f(v.x), f(v.y);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    f(v.x), f(v.y), f(v.z);
  } else if constexpr (IsList<T>::value) {
    for (const auto& e : v) eachNumber(e, f);
  }
}

// The numbers of a scene value as written (a number, or lists of them), so a range is
// judged before a float conversion can turn a far value into infinity.
template <class F>
void eachJsonNumber(const nlohmann::json& j, F&& f) {
  if (j.is_number()) f(j.get<double>());
  else if (j.is_array())
    for (const auto& e : j) eachJsonNumber(e, f);
}

template <class T>
void checkJsonRange(const FieldInfo& field, const nlohmann::json& j) {
  if constexpr (kRangeable<T>)
    if (field.range()) eachJsonNumber(j, [&](double n) { field.checkInRange(n); });
}

template <class T>
void checkRange(const FieldInfo& field, const T& v) {
  if constexpr (kRangeable<T>)
    if (field.range()) eachNumber(v, [&](double n) { field.checkInRange(n, kDecimal<T>); });
}

template <class T>
void defaultRange(FieldInfo& field) {
  if constexpr (kDecimal<T>) field.setRange({-kWorldBound, kWorldBound});
}

template <class T>
bool valueIsEmpty(const T& v) {
  if constexpr (requires { v.empty(); }) return v.empty();  // strings, lists, asset names
  else if constexpr (requires { v.get(); }) return v.get() == nullptr;  // references
  else return false;
}

template <class Owner, class T>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, T Owner::*member) : FieldInfo(std::move(name)), member_(member) { defaultRange<T>(*this); }
  std::string toText(const void* s) const override { return FieldTraits<T>::toText(get(s)); }
  void fromText(void* s, std::string_view t) const override {
    T value = get(s);
    FieldTraits<T>::fromText(value, t);
    checkAllowed(FieldTraits<T>::toText(value));
    checkRange(*this, value);
    get(s) = std::move(value);
  }
  void fromJson(void* s, const nlohmann::json& v, ValueContext& ctx) const override {
    checkJsonRange<T>(*this, v);
    FieldTraits<T>::fromJson(get(s), v, ctx);
    checkAllowed(FieldTraits<T>::toText(get(s)));
    checkRange(*this, get(s));
  }
  bool isEmpty(const void* s) const override { return valueIsEmpty(get(s)); }
  void copy(void* d, const void* s, const CopyMap& m) const override { FieldTraits<T>::copy(get(d), get(s), m); }
  std::optional<std::size_t> count(const void* s) const override {
    if constexpr (IsList<T>::value) return get(s).size();
    else return std::nullopt;
  }
  GameObject* object(const void* s, std::optional<std::size_t> i) const override { return pick<true>(s, i); }
  Component* component(const void* s, std::optional<std::size_t> i) const override { return pick<false>(s, i); }

 private:
  T& get(void* s) const { return static_cast<Owner*>(s)->*member_; }
  const T& get(const void* s) const { return static_cast<const Owner*>(s)->*member_; }

  template <bool Object>
  auto pick(const void* s, std::optional<std::size_t> index) const
      -> std::conditional_t<Object, GameObject*, Component*> {
    auto one = [](const auto& v) -> std::conditional_t<Object, GameObject*, Component*> {
      using V = std::decay_t<decltype(v)>;
      if constexpr (ReferenceTraits<V>) {
        if constexpr (Object) return FieldTraits<V>::object(v);
        else return FieldTraits<V>::component(v);
      }
      return nullptr;
    };
    const T& v = get(s);
    if constexpr (IsList<T>::value) {
      if (!index || *index >= v.size()) return nullptr;
      return one(v.at(*index));
    } else {
      if (index) return nullptr;
      return one(v);
    }
  }

  T Owner::*member_;
};

template <class Owner, class T>
class PropertyField final : public FieldInfo {
 public:
  PropertyField(std::string name, std::function<T(const Owner&)> get, std::function<void(Owner&, T)> set)
      : FieldInfo(std::move(name)), get_(std::move(get)), set_(std::move(set)) {
    defaultRange<T>(*this);
  }
  std::string toText(const void* s) const override { return FieldTraits<T>::toText(get_(*static_cast<const Owner*>(s))); }
  void fromText(void* s, std::string_view t) const override {
    T v = get_(*static_cast<Owner*>(s));
    FieldTraits<T>::fromText(v, t);
    assign(s, v);
  }
  void fromJson(void* s, const nlohmann::json& j, ValueContext& ctx) const override {
    checkJsonRange<T>(*this, j);
    T v = get_(*static_cast<Owner*>(s));
    FieldTraits<T>::fromJson(v, j, ctx);
    assign(s, v);
  }
  void copy(void* d, const void* s, const CopyMap&) const override {
    if (set_) set_(*static_cast<Owner*>(d), get_(*static_cast<const Owner*>(s)));
  }

 private:
  void assign(void* s, const T& v) const {
    if (!set_) throw FieldError("field `" + name() + "` is read-only");
    checkRange(*this, v);
    set_(*static_cast<Owner*>(s), v);
  }
  std::function<T(const Owner&)> get_;
  std::function<void(Owner&, T)> set_;
};

// A class-wide (static) value of plain type, reached by name like a member; the owner
// pointer is ignored.
template <class T>
class ClassWideField final : public FieldInfo {
 public:
  ClassWideField(std::string name, T* value) : FieldInfo(std::move(name)), value_(value) { defaultRange<T>(*this); }
  std::string toText(const void*) const override { return FieldTraits<T>::toText(*value_); }
  void fromText(void*, std::string_view t) const override {
    T value = *value_;
    FieldTraits<T>::fromText(value, t);
    checkRange(*this, value);
    *value_ = std::move(value);
  }
  void fromJson(void*, const nlohmann::json& v, ValueContext& ctx) const override {
    checkJsonRange<T>(*this, v);
    FieldTraits<T>::fromJson(*value_, v, ctx);
  }
  void copy(void*, const void*, const CopyMap&) const override {}
  bool classWide() const override { return true; }

 private:
  T* value_;
};

}  // namespace detail

// What a registration can say about one field: t.field(...).required().
class FieldSpec {
 public:
  explicit FieldSpec(FieldInfo& field) : field_(field) {}
  FieldSpec& required() {
    field_.setRequired();
    return *this;
  }
  // Required while text field `field` reads `value`: t.field("PopUp", ...).requiredWhen("Mode", "PopUp").
  FieldSpec& requiredWhen(std::string field, std::string value) {
    field_.setRequiredWhen({std::move(field), std::move(value)});
    return *this;
  }
  // Decimal fields: every number from min to max (the default is the world bound).
  FieldSpec& within(double min, double max) {
    field_.setRange({min, max});
    return *this;
  }
  // A size that divides: above zero (at least kSmallestDivisor) and within the world bound.
  FieldSpec& positive() { return within(kSmallestDivisor, kWorldBound); }
  template <class Names>
  FieldSpec& oneOf(const Names& names, std::string what) {
    field_.setAllowed(std::vector<std::string>(std::begin(names), std::end(names)), std::move(what));
    return *this;
  }

 private:
  FieldInfo& field_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  TypeBuilder& base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = std::type_index(typeid(B));
    return *this;
  }
  template <class F>
  FieldSpec field(std::string name, F T::*member) {
    info_.fields.push_back(std::make_unique<detail::MemberField<T, F>>(std::move(name), member));
    return FieldSpec(*info_.fields.back());
  }
  // A class-wide value, settable from scenarios before any object of the class exists.
  template <class F>
  FieldSpec classField(std::string name, F* value) {
    info_.fields.push_back(std::make_unique<detail::ClassWideField<F>>(std::move(name), value));
    return FieldSpec(*info_.fields.back());
  }
  template <class F>
  FieldSpec property(std::string name, std::function<F(const T&)> get, std::function<void(T&, F)> set = {}) {
    info_.fields.push_back(std::make_unique<detail::PropertyField<T, F>>(std::move(name), std::move(get), std::move(set)));
    return FieldSpec(*info_.fields.back());
  }
  TypeBuilder& op(std::string name, void (T::*fn)()) {
    return add(std::move(name), OpInfo::Arg::None, [fn](void* s, const OpArg&) { (static_cast<T*>(s)->*fn)(); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(int)) {
    return add(std::move(name), OpInfo::Arg::Int,
               [fn](void* s, const OpArg& a) { (static_cast<T*>(s)->*fn)(std::get<int>(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(float)) {
    return add(std::move(name), OpInfo::Arg::Float,
               [fn](void* s, const OpArg& a) { (static_cast<T*>(s)->*fn)(std::get<float>(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(std::string)) {
    return add(std::move(name), OpInfo::Arg::String,
               [fn](void* s, const OpArg& a) { (static_cast<T*>(s)->*fn)(std::get<std::string>(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
    return add(std::move(name), OpInfo::Arg::String,
               [fn](void* s, const OpArg& a) { (static_cast<T*>(s)->*fn)(std::get<std::string>(a)); });
  }

 private:
  TypeBuilder& add(std::string name, OpInfo::Arg arg, std::function<void(void*, const OpArg&)> call) {
    info_.ops.push_back({std::move(name), arg, std::move(call)});
    return *this;
  }
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();

  template <class T>
  bool add(std::string name, void (*reflect)(TypeBuilder<T>&)) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
      if (!std::is_same_v<T, Component>) info->base = std::type_index(typeid(Component));
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info->create = [] {
          auto c = std::make_unique<T>();
          Component::noteCallbacks(*c);  // idle classes stay off the per-frame update lists
          return std::unique_ptr<Component>(std::move(c));
        };
      info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    TypeBuilder<T> builder(*info);
    reflect(builder);
    return insert(std::move(info));
  }
  // A plain object reached by name from scenarios (`@GameManager.Field`).
  void addGlobal(std::string name, std::type_index type, std::function<void*()> get);

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  // Every registered class name, sorted.
  std::vector<std::string> names() const;
  // The most derived registered class of a component.
  const TypeInfo* infoOf(const Component& c) const;
  struct Global {
    const TypeInfo* type;
    std::function<void*()> get;
  };
  std::optional<Global> global(std::string_view name) const;

  // Calls `operation` on `c`, converting the argument to what the operation takes. Throws
  // std::runtime_error naming the class and operation when it does not exist or the argument
  // does not fit.
  void callOperation(Component& c, std::string_view operation, const OpArg& arg) const;

 private:
  bool insert(std::unique_ptr<TypeInfo> info);
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::map<std::string, std::pair<std::type_index, std::function<void*()>>, std::less<>> globals_;
};

}  // namespace sg

#define SG_REFLECT_NAMED(Type, Name)                                                           \
  static void sgReflect_##Type(::sg::TypeBuilder<Type>& t);                                    \
  [[maybe_unused]] static const bool sgRegistered_##Type =                                     \
      ::sg::TypeRegistry::instance().add<Type>(Name, &sgReflect_##Type);                       \
  static void sgReflect_##Type([[maybe_unused]] ::sg::TypeBuilder<Type>& t)

#define SG_REFLECT(Type) SG_REFLECT_NAMED(Type, #Type)
