#pragma once

enum class MainAction { action, initList };
enum class MainListAction { action };
enum class ItemAction { onClick };
