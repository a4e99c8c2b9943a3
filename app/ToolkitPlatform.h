// The toolkit's platform, chosen before the application object exists.
#pragma once

// On Windows, unless the user named a platform in QT_QPA_PLATFORM: the
// windows platform with its FreeType font engine, which draws the built-in
// font with the same glyphs and advances as on Linux (Qt's default Windows
// engines hint and space it differently, so captions would not measure as
// the layout was made). Elsewhere it does nothing.
void ChooseToolkitPlatform();
