#pragma once

// `onSearch`: the "进入检索" button was tapped.
enum class SearchAction { action, onSearch };
