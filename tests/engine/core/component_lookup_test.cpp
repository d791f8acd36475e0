// Lookups by registered type: the answer a type's first cast gives is kept
// per (type, class) pair, so it must stay right for every class asked about,
// for side casts to interfaces and for a component whose stated type is not
// its own class.
#include "tests/engine/core/engine_fixture.h"

namespace tt::testing {
namespace {

class Clickable {
 public:
  virtual ~Clickable() = default;
  virtual int Clicks() const = 0;
};

class Shape : public Component {};
class Round : public Shape {};
class Ball : public Round, public Clickable {
 public:
  int Clicks() const override { return 3; }
};
class Square : public Shape {};

TEST_F(EngineTest, LookupsByTypeAnswerEveryClassOfEveryComponent) {
  LoadScene(R"({"objects": []})");
  GameObject* ball = Active().CreateObject("Ball");
  Ball* b = ball->AddComponent<Ball>();
  GameObject* square = Active().CreateObject("Square");
  Square* s = square->AddComponent<Square>();
  // Stated as a Shape though it is a Round: lookups must not trust the table for it.
  GameObject* odd = Active().CreateObject("Odd");
  auto* r = static_cast<Round*>(odd->AdoptComponent(std::make_unique<Round>(), &Registry::Of<Shape>()));
  GameObject* plain = Active().CreateObject("Plain");
  Shape* p = plain->AddComponent<Shape>();

  // Twice each, so the second answer comes from the table.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(ball->GetComponent<Shape>(), b);
    EXPECT_EQ(ball->GetComponent<Round>(), b);
    EXPECT_EQ(ball->GetComponent<Square>(), nullptr);
    EXPECT_EQ(ball->GetComponent<Clickable>(), static_cast<Clickable*>(b));
    EXPECT_EQ(ball->GetComponent<Component>(), &ball->transform());  // its first component
    EXPECT_EQ(square->GetComponent<Shape>(), s);
    EXPECT_EQ(square->GetComponent<Round>(), nullptr);
    EXPECT_EQ(square->GetComponent<Clickable>(), nullptr);
    EXPECT_EQ(odd->GetComponent<Round>(), r);
    EXPECT_EQ(odd->GetComponent<Ball>(), nullptr);
    EXPECT_EQ(odd->GetComponent<Transform>(), &odd->transform());
    EXPECT_EQ(plain->GetComponent<Round>(), nullptr) << "what the odd one answered is not a Shape's answer";
    EXPECT_EQ(plain->GetComponent<Shape>(), p);
  }
  std::vector<Shape*> shapes;
  for (GameObject* o : {ball, square, odd}) o->GetComponents(shapes);
  EXPECT_EQ(shapes, (std::vector<Shape*>{b, s, r}));

  Scene::Destroy(b);
  EXPECT_EQ(ball->GetComponent<Shape>(), nullptr) << "a destroyed component is not found";
}

}  // namespace
}  // namespace tt::testing
