#pragma once

namespace kv2ed {

// Options > Language. The choice takes effect at the next start.
void SetNewLanguage();

}  // namespace kv2ed
