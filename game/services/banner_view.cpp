/*
 * Owns one ad view at a time and requests its banner on start. The view's callbacks drive the
 * rest: loading shows it, and the other outcomes are just logged.
 */
#include "game/services/banner_view.h"

#include "engine/log/log.h"
#include "engine/reflect/builder.h"

namespace tt {

void BannerView::Start() { LoadBanner(bannerId, adSize); }

void BannerView::OnDestroy() { adView_.reset(); }

void BannerView::LoadBanner(const std::string& id, AdSize size) {
  if (adView_) adView_->Dispose();
  adView_ = std::make_unique<AdView>(id, size);
  AdView* view = adView_.get();
  view->Register(&gameObject());
  // The handlers are attached before LoadAd so that no early answer is missed.
  view->onLoaded = [view] {
    Log::Info(kLoadedLine);
    view->Show(AdPosition::Bottom);
  };
  view->onFailed = [](const std::string& error) { Log::Info(kFailedLine + error); };
  view->onImpression = [] { Log::Info(kImpressionLine); };
  view->onClicked = [] { Log::Info(kClickedLine); };
  view->LoadAd();
}

void BannerView::Reflect(TypeBuilder<BannerView>& b) {
  b.Name("BannerView");
  b.Field("bannerId", &BannerView::bannerId).Field("adSize", &BannerView::adSize);
}

}  // namespace tt
