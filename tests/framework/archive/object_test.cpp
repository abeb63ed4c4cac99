#include "archive_test_support.h"

#include <gtest/gtest.h>

using namespace archivetest;

namespace {

// Every creatable class must make an object of itself, and the declared base chain must agree with the
// C++ inheritance for every pair of registered classes (a macro naming the wrong base shows up here).
TEST(ClassRegistry, DeclaredBasesAgreeWithInheritance) {
    const std::vector<const fw::ClassInfo*> classes = fw::ClassRegistry::Instance().Classes();
    int creatable = 0;
    for (const fw::ClassInfo* info : classes) {
        if (!info->create) continue;
        ++creatable;
        const std::unique_ptr<fw::Object> object(info->create());
        ASSERT_TRUE(object) << info->name;
        EXPECT_EQ(&object->GetRuntimeClass(), info) << info->name;
        for (const fw::ClassInfo* other : classes) {
            EXPECT_EQ(object->IsKindOf(*other), other->isInstance(object.get())) << info->name << " as " << other->name;
        }
    }
    EXPECT_GE(creatable, 5);
}

TEST(ClassRegistry, FindsByExactName) {
    auto& registry = fw::ClassRegistry::Instance();
    EXPECT_EQ(registry.Find("TestGuide"), &RUNTIME_CLASS(TestGuide));
    EXPECT_EQ(registry.Find("testguide"), nullptr);
    EXPECT_EQ(registry.Find("TestGuid"), nullptr);
    EXPECT_EQ(registry.Find("Object"), &fw::Object::classInfo);

    // A second class of the same name does not replace the first.
    static const fw::ClassInfo impostor{"TestGuide", 1, &fw::Object::classInfo, nullptr, nullptr};
    EXPECT_FALSE(registry.Add(impostor));
    EXPECT_EQ(registry.Find("TestGuide"), &RUNTIME_CLASS(TestGuide));
}

TEST(Object, KindAndExactClassTests) {
    TestDerivedGuide derived;
    TestGuide guide;
    const fw::Object* d = &derived;
    EXPECT_TRUE(d->IsKindOf(RUNTIME_CLASS(TestGuide)));
    EXPECT_TRUE(d->IsKindOf(RUNTIME_CLASS(fw::Object)));
    EXPECT_FALSE(guide.IsKindOf(RUNTIME_CLASS(TestDerivedGuide)));
    EXPECT_TRUE(fw::IsExactly<TestDerivedGuide>(d));
    EXPECT_FALSE(fw::IsExactly<TestGuide>(d));
    EXPECT_TRUE(fw::IsKind<TestGuide>(d));
    EXPECT_FALSE(fw::IsExactly<TestGuide>(nullptr));

    EXPECT_TRUE(RUNTIME_CLASS(TestVersioned).IsVersionable());
    EXPECT_EQ(RUNTIME_CLASS(TestVersioned).StoredSchema(), 103);
    EXPECT_FALSE(RUNTIME_CLASS(TestDynamicOnly).IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(TestDynamicOnly).create, nullptr);
    EXPECT_FALSE(RUNTIME_CLASS(TestCreateOnly).IsSerializable());
}

} // namespace
