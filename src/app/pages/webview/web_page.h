#pragma once

// What the two web pages (the web search page and the blog view) share: the options their web
// views are created with, the navigation rule and the console of the shown page.

#include "ui/core/web_view.h"

#include <QCoro/QCoroTask>

#include <string>

namespace webview {

// Every navigation goes through the rule; media may play without a tap first.
ui::WebViewSettings webViewOptions();

// A key that no other web view has: a view built with it is a new view with its own history.
std::string newWebViewKey();

// Web addresses (and the schemes the view itself deals with) stay in the view. Any other address
// goes to the system's handler when the launcher can open it (mailto: to the mail program); it
// never stays in the view.
ui::NavigationAction _shouldOverrideUrlLoading(const std::string& url);

// A message the shown page wrote to its console, printed on the application's console.
void _onConsoleMessage(const std::string& message);

}  // namespace webview
