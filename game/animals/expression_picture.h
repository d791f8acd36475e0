#pragma once
// The hit expression is a picture in the world, above the animal, while its
// fade is a UI fade of a canvas group: this carries the group's alpha over
// to the picture's material every frame.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class CanvasGroup;
class MeshRenderer;

class ExpressionPicture : public Component {
 public:
  Handle<CanvasGroup> canvasGroup;
  Handle<MeshRenderer> picture;

  static void Reflect(TypeBuilder<ExpressionPicture>& b);

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Apply();
};

}  // namespace tt
