#pragma once

#include <string>

#include "engine/SystemLanguage.h"

/// The Accept-Language header text for a device language.
class SystemLanguageHeaderMappings
{
public:
    /// The language's tag followed by ",en;q=0.7,*;q=0.5" ("en,*;q=0.5" for English); a language
    /// without an entry gives the text of Unknown.
    static std::string GetHeaderStringFromSystemLanguage(engine::SystemLanguage lang);
    /// The header text up to its first comma.
    static std::string GetCodeFromSystemLanguage(engine::SystemLanguage lang);
};
