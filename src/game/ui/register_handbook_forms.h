#pragma once

namespace game {

// Registers the handbook book and entry card for content files. Safe to call twice.
void RegisterHandbookForms();

}  // namespace game
