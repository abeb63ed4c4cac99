/*
 * Implements the root class and the process-wide list of class descriptions. Static registrars add
 * their class while a module loads and remove it on unloading; lookups by name search the list
 * under its mutex.
 */
#include "framework/core/object.h"

#include "framework/core/archive.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace fw {

// Ends each base chain; without schema or factory, it can be neither stored nor created by name.
const ClassInfo Object::classInfo{"Object", kNoSchema, nullptr, nullptr, &IsInstanceOf<Object>};

namespace {
const ClassRegistrar objectRegistrar(Object::classInfo);
}

// Compares addresses, and a class counts as derived from itself.
bool ClassInfo::IsDerivedFrom(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        if (c == &other) return true;
    }
    return false;
}

Object::~Object() {
    // Derived destructors have already run, so the pointer no longer leads to a complete object.
    Archive::ObjectDestroyed(this);
}

const ClassInfo& Object::GetRuntimeClass() const {
    return classInfo;
}

void Object::Serialize(Archive&) {}

ClassRegistry& ClassRegistry::Instance() {
    // Built on first use, so registrars in any translation unit can call it during static
    // initialisation.
    static ClassRegistry registry;
    return registry;
}

bool ClassRegistry::Add(const ClassInfo& c) {
    // Held across check and insertion, so two threads cannot both add one name.
    std::lock_guard lock(mutex_);
    const auto same = [&](const ClassInfo* known) { return std::strcmp(known->name, c.name) == 0; };
    if (std::any_of(classes_.begin(), classes_.end(), same)) {
        qWarning("fw::ClassRegistry: the class name %s is registered twice; the first one stays", c.name);
        return false;
    }
    classes_.push_back(&c);
    return true;
}

void ClassRegistry::Remove(const ClassInfo& c) {
    std::lock_guard lock(mutex_);
    classes_.erase(std::remove(classes_.begin(), classes_.end(), &c), classes_.end());
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (const ClassInfo* c : classes_) {
        if (name == c->name) return c;
    }
    return nullptr;
}

std::vector<const ClassInfo*> ClassRegistry::Classes() const {
    std::lock_guard lock(mutex_);
    return classes_;
}

ClassRegistrar::ClassRegistrar(const ClassInfo& c) : class_(c), added_(ClassRegistry::Instance().Add(c)) {}

ClassRegistrar::~ClassRegistrar() {
    // A refused registrar must not remove the entry an earlier one owns.
    if (added_) ClassRegistry::Instance().Remove(class_);
}

} // namespace fw
