/*
 * Derives the list's rows from the page state and has each row drawn by the same item component.
 */
#include "pages/somedownload/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/somedownload/item/component.h"

DownConnector::DownConnector()
    : Connector({.get = [](const SomedownloadState& s) {
          auto sub = std::make_shared<SomeDownApState>();
          // The groups are null until a first result arrives; the list then stays empty.
          if (s.groups) sub->list = *s.groups;
          return sub;
      }}) {}

SomeDownApAdapter::SomeDownApAdapter()
    : Adapter({
          .items = {{"someDownItem", SomeDownItemComponent()}},
          .reducer = {{SomeDownApAction::action, &fw::clonedState<SomeDownApState>}},
      }) {}
