#pragma once
// The root of every persistent and run-time-typed class: a class description (name, schema, base,
// factory) per class and one process-wide registry that archives use to create objects by name.

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace fw {

class Archive;
class Object;

// A set flag lets an archive load any stored schema of the class (the object asks GetObjectSchema).
inline constexpr uint32_t VERSIONABLE_SCHEMA = 0x80000000u;
// The schema of classes that have run-time type information but cannot be written to an archive.
inline constexpr uint32_t kNoSchema = 0xFFFFu;

struct ClassInfo {
    const char* name;      // 8-bit, case-sensitive, shorter than 64 characters
    uint32_t schema;       // low 16 bits are stored; may carry VERSIONABLE_SCHEMA; 0xFFFF = not serialisable
    const ClassInfo* base; // nullptr only for fw::Object
    Object* (*create)();   // nullptr = cannot be created by name
    // The C++ type test of the same class, so a check can compare the declared base chain with the
    // real inheritance.
    bool (*isInstance)(const Object*);

    bool IsDerivedFrom(const ClassInfo& other) const;
    bool IsSerializable() const { return (schema & 0xFFFFu) != kNoSchema; }
    bool IsVersionable() const { return (schema & VERSIONABLE_SCHEMA) != 0; }
    uint16_t StoredSchema() const { return uint16_t(schema & 0xFFFFu); }
};

class Object {
public:
    static const ClassInfo classInfo;

    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object();

    virtual const ClassInfo& GetRuntimeClass() const;
    // Reads or writes the object's fields; the base writes nothing.
    virtual void Serialize(Archive& ar);

    bool IsKindOf(const ClassInfo& c) const { return GetRuntimeClass().IsDerivedFrom(c); }
};

// One registry per process: it lives in quorvi_fw_core, which every module links as a shared library.
class ClassRegistry {
public:
    static ClassRegistry& Instance();

    // Returns false (and keeps the first) when another class already has the name.
    bool Add(const ClassInfo& c);
    void Remove(const ClassInfo& c);
    const ClassInfo* Find(std::string_view name) const;
    std::vector<const ClassInfo*> Classes() const;

private:
    ClassRegistry() = default;
    mutable std::mutex mutex_;
    std::vector<const ClassInfo*> classes_;
};

// Registers a class for the lifetime of its module (a plug-in that is unloaded takes its classes along).
class ClassRegistrar {
public:
    explicit ClassRegistrar(const ClassInfo& c);
    ~ClassRegistrar();
    ClassRegistrar(const ClassRegistrar&) = delete;
    ClassRegistrar& operator=(const ClassRegistrar&) = delete;

private:
    const ClassInfo& class_;
    bool added_;
};

template <class T> bool IsInstanceOf(const Object* o) {
    return dynamic_cast<const T*>(o) != nullptr;
}

// The exact class, as the class descriptions say (not a kind test).
template <class T> bool IsExactly(const Object* o) {
    return o && &o->GetRuntimeClass() == &T::classInfo;
}

template <class T> bool IsKind(const Object* o) {
    return IsInstanceOf<T>(o);
}

} // namespace fw

#define RUNTIME_CLASS(C) (C::classInfo)

#define FW_DECLARE_DYNAMIC(C)                                                                                          \
public:                                                                                                                \
    static const fw::ClassInfo classInfo;                                                                              \
    const fw::ClassInfo& GetRuntimeClass() const override;

#define FW_DECLARE_DYNCREATE(C)                                                                                        \
    FW_DECLARE_DYNAMIC(C)                                                                                              \
    static fw::Object* CreateObject();

#define FW_DECLARE_SERIAL(C) FW_DECLARE_DYNCREATE(C)

#define FW_IMPLEMENT_RUNTIMECLASS_(C, Base, schema, factory)                                                           \
    const fw::ClassInfo C::classInfo{#C, (schema), &Base::classInfo, (factory), &fw::IsInstanceOf<C>};                 \
    const fw::ClassInfo& C::GetRuntimeClass() const {                                                                  \
        return C::classInfo;                                                                                           \
    }                                                                                                                  \
    namespace {                                                                                                        \
    const fw::ClassRegistrar fwRegistrar_##C(C::classInfo);                                                            \
    }

// Run-time type only: not creatable by name, not serialisable.
#define FW_IMPLEMENT_DYNAMIC(C, Base) FW_IMPLEMENT_RUNTIMECLASS_(C, Base, fw::kNoSchema, nullptr)

// Creatable by name but not serialisable.
#define FW_IMPLEMENT_DYNCREATE(C, Base)                                                                                \
    fw::Object* C::CreateObject() {                                                                                    \
        return new C;                                                                                                  \
    }                                                                                                                  \
    FW_IMPLEMENT_RUNTIMECLASS_(C, Base, fw::kNoSchema, &C::CreateObject)

// Creatable by name and serialisable with the given schema (optionally | VERSIONABLE_SCHEMA).
#define FW_IMPLEMENT_SERIAL(C, Base, schema)                                                                           \
    fw::Object* C::CreateObject() {                                                                                    \
        return new C;                                                                                                  \
    }                                                                                                                  \
    FW_IMPLEMENT_RUNTIMECLASS_(C, Base, schema, &C::CreateObject)
