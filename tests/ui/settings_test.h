// Shared set-up of the settings panes' tests: the widget tests' headless
// screen with the game's own images (Apply reloads them), a three-row mode
// table, the default settings and controls, and no pane open.
#pragma once

#include <string>

#include "ui/dialogue.h"
#include "widget_test.h"

class TSettingsTest : public TWidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The zone answering `id` in the open dialogue.
  const TZone& Zone(const std::string& id) const;
  // Clicks the zone (at `along` of its width) and runs one tick of `check`.
  void Click(const std::string& id, int (*check)(), float along = 0.5f);
  // A new press of the key, then one tick of `check`.
  void Key(int code, int (*check)());
  const TGadget& Gadget(const std::string& id) const;
};
