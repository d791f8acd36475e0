/*
 * Adds the four service components to the registry, each described by its own Reflect, so that
 * data files can name them.
 */
#include "engine/reflect/builder.h"
#include "game/register_types.h"
#include "game/services/analytics.h"
#include "game/services/analytics_helper.h"
#include "game/services/banner_view.h"
#include "game/services/facebook_analytics.h"

namespace tt {

void RegisterServiceTypes() {
  Registry::Add<Analytics>();
  Registry::Add<AnalyticsHelper>();
  Registry::Add<FacebookAnalytics>();
  Registry::Add<BannerView>();
}

}  // namespace tt
