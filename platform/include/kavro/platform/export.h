#pragma once

/// Marks what the two shared libraries export; everything else in them is hidden.
#define KAVRO_API [[gnu::visibility("default")]]
