/*
 * Registers small reflected types with users before the types they use, and checks that field
 * descriptions and base links still come out right. Holder points to Keeper and Ring, and Heir
 * derives from Keeper, so lookups happen only after all four are added. A separate test expects a
 * type whose Reflect gives no name to be refused.
 */
#include <gtest/gtest.h>

#include "engine/base/handle.h"
#include "engine/core/component.h"
#include "engine/reflect/builder.h"

namespace tt::testing {
namespace {

// Declared in the order a careless register file might use: the user of a
// type before the type, the derived type before its base.
struct Ring : DataAsset {
  static void Reflect(TypeBuilder<Ring>& b) { b.Name("RegistryRing"); }
};
// A forward declaration is all Holder sees, so Handle must accept an incomplete type.
class Keeper;
class Holder : public Component {
 public:
  Handle<Keeper> keeper;
  std::vector<Ring*> rings;
  static void Reflect(TypeBuilder<Holder>& b) {
    b.Name("RegistryHolder").Field("keeper", &Holder::keeper).Field("rings", &Holder::rings);
  }
};
class Keeper : public Component {
 public:
  static void Reflect(TypeBuilder<Keeper>& b) { b.Name("RegistryKeeper"); }
};
class Heir : public Keeper {
 public:
  static void Reflect(TypeBuilder<Heir>& b) { b.Name("RegistryHeir").Base<Keeper>(); }
};
class Nameless : public Component {
 public:
  static void Reflect(TypeBuilder<Nameless>&) {}
};

}  // namespace

TEST(Registry, NamesResolveWhateverTheOrderOfRegistration) {
  Registry::Add<Heir>();
  Registry::Add<Holder>();
  Registry::Add<Keeper>();
  Registry::Add<Ring>();
  const TypeInfo* holder = Registry::Find("RegistryHolder");
  ASSERT_NE(holder, nullptr);
  // The text carries the name given in Reflect, not the C++ class name.
  EXPECT_EQ(holder->FindField("keeper")->TypeName(), "a reference to a RegistryKeeper");
  EXPECT_EQ(holder->FindField("rings")->TypeName(), "a list of the id of a RegistryRing asset");
  ASSERT_NE(Registry::Find("RegistryHeir"), nullptr);
  EXPECT_EQ(Registry::Find("RegistryHeir")->base, Registry::Find("RegistryKeeper"));
}

TEST(Registry, ATypeWhoseReflectGivesNoNameIsRefused) {
  // Caught by hand so that the message can be checked: it must quote the very call that is
  // missing.
  try {
    Registry::Add<Nameless>();
    FAIL() << "registered";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("b.Name(\"Nameless\")"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Registry::Find("Nameless"), nullptr);
}

}  // namespace tt::testing
