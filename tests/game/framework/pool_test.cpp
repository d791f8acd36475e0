/*
 * Checks the framework's small building blocks: an item pool that grows by cloning a prefab, a
 * singleton that finds or makes its instance, a lazy shuffle, and helpers for vectors, rotations
 * and saved flags. The pool tests share a fixture whose scene holds a pool of configured size 2
 * with an inactive child as its prefab; an item counts as free while its object is inactive. The
 * shuffle tests use seeded generators, so their results repeat from run to run.
 */
#include "game/framework/pool.h"

#include <set>

#include "game/framework/extensions.h"
#include "game/framework/limits.h"
#include "game/framework/saved_keys.h"
#include "game/framework/singleton.h"
#include "tests/engine/core/engine_fixture.h"

namespace tt::testing {

namespace {
class Service : public Singleton<Service> {
 public:
  static inline int made = 0;
  static void OnNewInstantiation() { ++made; }
  static void Reflect(TypeBuilder<Service>& b) { b.Name("Service"); }
};
}  // namespace

class PoolTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Registry::Add<PoolItem>();
    Registry::Add<LayersPool>();
    LoadScene(R"({"objects": [{"name": "Pool", "components": [{"type": "LayersPool", "size": 2, "prefab": "Pool/Ring"}],
      "children": [{"name": "Ring", "active": false, "components": [{"type": "PoolItem"}]}]}]})");
    pool = Get<LayersPool>("Pool");
  }
  // Reads the names in list order, so a comparison checks the numbering and the order of creation
  // as well as the count. Each handle must still be live, since it is followed without a check.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& h : pool->GetList()) out.push_back(h->gameObject().name);
    return out;
  }
  LayersPool* pool = nullptr;
};

TEST_F(PoolTest, ApoolGrowsToTheLargestCapacityAndNeverShrinks) {
  // Five items are made, the request for 3 changes nothing, and the one for 8 adds only three
  // more. The numbering goes on from Ring-5, which shows that the first five were kept.
  pool->Init(5);
  pool->Init(3);
  EXPECT_EQ(pool->GetList().size(), 5u);
  pool->Init(8);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"Ring-0", "Ring-1", "Ring-2", "Ring-3", "Ring-4", "Ring-5", "Ring-6", "Ring-7"}));
  EXPECT_EQ(pool->Size(), 8);
  for (const auto& h : pool->GetList()) {
    EXPECT_FALSE(h->gameObject().activeSelf());
    EXPECT_EQ(h->gameObject().parent(), &pool->gameObject());
  }
}

TEST_F(PoolTest, AskingForTheListBeforeInitLeavesInitWhole) {
  // Reading the list early must not count as setting the pool up; otherwise the Init that follows
  // would find nothing left to do.
  EXPECT_TRUE(pool->GetList().empty());
  pool->Init(4);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ring-0", "Ring-1", "Ring-2", "Ring-3"}));
}

TEST_F(PoolTest, GetItemHandsOutFreeItemsAndGrowsOnlyWhenAllowed) {
  pool->Init();
  EXPECT_EQ(pool->GetList().size(), 2u);
  // The base pool hands out items inactive: two calls give the same one.
  Pool<PoolItem>& base = *pool;
  // The qualified call goes round LayersPool's own GetItem. Since the base version does not
  // activate what it returns, the first item stays free and is found again.
  EXPECT_EQ(base.Pool<PoolItem>::GetItem(), base.Pool<PoolItem>::GetItem());

  PoolItem* a = pool->GetItem();  // layers come out active
  PoolItem* b = pool->GetItem();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(pool->GetItem(), nullptr);  // all in use, no growth

  // With both items active, growth makes a third one, numbered 2 after Ring-0 and Ring-1.
  pool->grow = true;
  PoolItem* c = pool->GetItem();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject().name, "Ring-2");
  EXPECT_EQ(pool->GetList().size(), 3u);
  EXPECT_EQ(pool->Size(), 2);  // growth leaves the configured size

  pool->Reset();
  for (const auto& h : pool->GetList()) EXPECT_FALSE(h->gameObject().activeSelf());
}

TEST_F(PoolTest, ADestroyedItemEndsTheWalk) {
  pool->Init();
  // The second item is still there and inactive, but the search stops at the destroyed first one
  // and returns null instead of going on to it.
  Scene::Destroy(&pool->GetList()[0]->gameObject());
  EXPECT_EQ(pool->GetItem(), nullptr);
}

TEST_F(EngineTest, SingletonFindsTheSceneInstanceOrMakesOneNamedAfterTheType) {
  Registry::Add<Service>();
  LoadScene(R"({"objects": [{"name": "Holder"}]})");
  Service::made = 0;
#if defined(TT_DEVELOPER_BUILD)
  // A developer build stops rather than make the stand-in.
  EXPECT_DEATH(Service::Instance(), "no Service in the scene");
  // Skipping returns from the test here, so the checks below run only in a build without the
  // developer flag.
  GTEST_SKIP() << "a player's build makes the stand-in";
#endif
  Service* s = Service::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject().name, "Service");
  EXPECT_EQ(Service::made, 1);
  EXPECT_EQ(Service::Instance(), s);

  // The new instance is proven by the count going to 2, not by comparing pointers, because a new
  // object may get the address of a freed one.
  SceneManager::LoadNow(0);  // a reload makes the old one go
  Service* fresh = Service::Instance();
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(Service::made, 2);
}

TEST(ShuffleTest, EveryEnumerationDrawsAnewFromTheGenerator) {
  Rng rng(7);
  std::vector<int> none;
  std::vector<int> one{42};
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_TRUE(EnumerableExtensions::Shuffle(&none, &rng).ToList().empty());
  EXPECT_EQ(EnumerableExtensions::Shuffle(&one, &rng).ToList(), one);

  // Nothing is fixed at this call: each ToList starts from the source again but goes on with the
  // generator where the last one stopped, so the two results differ.
  auto seq = EnumerableExtensions::Shuffle(&many, &rng);
  std::vector<int> first = seq.ToList();
  std::vector<int> second = seq.ToList();
  // Multisets ignore order but keep duplicates, so this proves that no value was lost or repeated.
  EXPECT_EQ(std::multiset<int>(first.begin(), first.end()), std::multiset<int>(many.begin(), many.end()));
  EXPECT_NE(first, second);
  EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));  // the source is untouched

  EXPECT_THROW(EnumerableExtensions::Shuffle<int>(nullptr, &rng), std::invalid_argument);
  try {
    EnumerableExtensions::Shuffle(&many, nullptr);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "rng");
  }
}

TEST(ShuffleTest, TheDrawsFollowTheSwapAlgorithm) {
  // With a generator replayed by hand, the yielded order is buffer[j] with
  // buffer[j] overwritten by buffer[i] each step.
  std::vector<int> src{10, 20, 30, 40};
  // Both generators start from the same seed, so b gives this loop the draws that a gives the
  // shuffle. An extra or missing draw between steps would put the two out of step.
  Rng a(99), b(99);
  std::vector<int> expected, buffer = src;
  for (int i = 0; i < 4; ++i) {
    // If the first j is 2, the loop yields 30 and copies the 10 from index 0 into index 2, leaving
    // 20, 10, 40 for the later steps. Index 0 is not drawn again because j starts from i.
    int j = b.Next(i, 4);
    expected.push_back(buffer[j]);
    buffer[j] = buffer[i];
  }
  EXPECT_EQ(EnumerableExtensions::Shuffle(&src, &a).ToList(), expected);
}

TEST(ValueHelpersTest, AbsAndLimits) {
  EXPECT_EQ(Vec3Extension::Abs(Vec3{-1, 0, 2.5f}), (Vec3{1, 0, 2.5f}));
  // The limits are angles in degrees: a quarter turn about y takes forward to right, and no turn
  // at all is the identity.
  QuaternionLimits q{{0, 0, 0}, {0, 90, 0}};
  EXPECT_EQ(q.To() * Vec3::Forward(), Vec3::Right());
  EXPECT_EQ(q.From(), Quat::Identity());
}

TEST(SavedKeysTest, FlagsReadTrueOnlyForOne) {
  Prefs::DeleteAll();
  EXPECT_FALSE(SavedKeys::ReadFlag(SavedKeys::BonusLevel));
  // Any nonzero value could pass for true, so a stored 2 shows that the flag compares with 1.
  Prefs::SetInt(SavedKeys::BonusLevel, 2);
  EXPECT_FALSE(SavedKeys::ReadFlag(SavedKeys::BonusLevel));
  SavedKeys::WriteFlag(SavedKeys::BonusLevel, true);
  EXPECT_EQ(Prefs::GetInt(SavedKeys::BonusLevel), 1);
  EXPECT_TRUE(SavedKeys::ReadFlag(SavedKeys::BonusLevel));
  // A default given for an absent key is read, never written back.
  EXPECT_TRUE(SavedKeys::ReadFlag("Skin-Selected-x", true));
  EXPECT_FALSE(Prefs::HasKey("Skin-Selected-x"));
  EXPECT_EQ(SavedKeys::PowerCount(2), "power-2-count");
  Prefs::DeleteAll();
}

}  // namespace tt::testing
