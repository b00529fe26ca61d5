#pragma once

// The blog view's one action, which nothing sends.
enum class BlogViewAction { action };
