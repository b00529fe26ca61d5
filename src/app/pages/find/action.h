#pragma once

// Nothing sends it; the pane has no actions of its own.
enum class FindAction { action };
