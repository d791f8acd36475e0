#pragma once
// The word a player gets when the save could not be used because a newer
// (or unknown) version of the game wrote it: the file was kept aside, and a
// new save starts. Without it a player who opens an older copy of the game
// (another machine, a page still cached) meets level 1 and no coins with no
// reason given. Shown once, at the first scene, over everything.
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class GameObject;
class Text;

class SaveKeptNotice : public Component {
 public:
  static constexpr const char* kMessage = "This save is from a newer version; it was kept in ";

  // configured
  Handle<GameObject> panel;
  Handle<Text> message;

  void Close();

  static void Reflect(TypeBuilder<SaveKeptNotice>& b);

 protected:
  void Start() override;
};

}  // namespace tt
