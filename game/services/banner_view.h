#pragma once
// The banner advertisement: requested when the component starts, shown
// docked at the bottom once it has loaded. The network's other notifications
// only reach the developer log; a failed load leaves the screen without a
// banner and is not tried again.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/services/ad_sdk.h"

namespace tt {

class BannerView : public Component {
 public:
  static constexpr const char* kLoadedLine = "Banner loaded.";
  static constexpr const char* kFailedLine = "Banner failed to load with error: ";
  static constexpr const char* kImpressionLine = "Banner logged impression.";
  static constexpr const char* kClickedLine = "Banner clicked.";

  // configured
  std::string bannerId;
  AdSize adSize = AdSize::Banner;

  BannerView() = default;
  // A copy asks for its own banner; it never shares the original's view.
  BannerView(const BannerView& other) : Component(other), bannerId(other.bannerId), adSize(other.adSize) {}

  // Replaces the current banner with a new request.
  void LoadBanner(const std::string& id, AdSize size);
  AdView* CurrentView() const { return adView_.get(); }

  static void Reflect(TypeBuilder<BannerView>& b);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<AdView> adView_;
};

}  // namespace tt
