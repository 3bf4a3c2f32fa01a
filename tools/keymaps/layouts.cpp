#include "layouts.h"

#include <initializer_list>
#include <utility>

namespace keymaps {
namespace {

using TNames = std::map<int, std::string>;

// Names that every layout shares. The game's texts are English and its font
// draws only printable ASCII, so keys whose caps carry a symbol rather than a
// word (arrows, Shift, Tab) get English names everywhere.
TNames CommonNames() {
  TNames n = {
      {8, "Backspace"},    {9, "Tab"},           {13, "Enter"},      {19, "Pause"},
      {20, "Caps Lock"},   {27, "Esc"},          {32, "Space"},      {33, "Page Up"},
      {34, "Page Down"},   {35, "End"},          {36, "Home"},       {37, "Left"},
      {38, "Up"},          {39, "Right"},        {40, "Down"},       {44, "PrtSc"},
      {45, "Insert"},      {46, "Delete"},       {91, "Left Super"}, {92, "Right Super"},
      {93, "Menu"},        {106, "Keypad *"},    {107, "Keypad +"},  {109, "Keypad -"},
      {110, "Keypad ."},   {111, "Keypad /"},    {144, "Num Lock"},  {145, "Scroll Lock"},
      {160, "Left Shift"}, {161, "Right Shift"}, {162, "Left Ctrl"}, {163, "Right Ctrl"},
      {164, "Left Alt"},   {165, "Alt Gr"},
  };
  // Every layout prints the digits on the digit row, also where they are
  // the shifted legend (France).
  for (int d = 0; d <= 9; ++d) {
    n[48 + d] = std::string(1, char('0' + d));
    n[96 + d] = "Keypad " + std::to_string(d);
  }
  for (int c = 'A'; c <= 'Z'; ++c) n[c] = std::string(1, char(c));
  for (int f = 1; f <= 24; ++f) n[111 + f] = "F" + std::to_string(f);
  return n;
}

// The common names with the layout's own names put in their place.
TLayout Make(std::string country, std::initializer_list<TNames> overrides) {
  TLayout layout{std::move(country), CommonNames()};
  for (const TNames& group : overrides)
    for (const auto& [code, name] : group) layout.names[code] = name;
  return layout;
}

// Punctuation keys by their US position: 186 ;  187 =  188 ,  189 -  190 .
// 191 /  192 `  219 [  220 \  221 ]  222 '  226 the extra key left of Z.
// A key is named by its unshifted legend, or by its shifted one when the
// unshifted character is outside ASCII; letters outside ASCII are spelt out.

TLayout UnitedKingdom() {
  const TNames keys = {{186, ";"}, {187, "="}, {188, ","}, {189, "-"}, {190, "."}, {191, "/"},
                       {192, "`"}, {219, "["}, {220, "#"}, {221, "]"}, {222, "'"}, {226, "\\"}};
  return Make("United Kingdom", {keys});
}

TLayout UnitedStates() {
  // 226 exists only on the ISO form of the US keyboard, where it is a
  // second backslash key.
  const TNames keys = {{165, "Right Alt"}, {186, ";"}, {187, "="}, {188, ","}, {189, "-"},
                       {190, "."},         {191, "/"}, {192, "`"}, {219, "["}, {220, "\\"},
                       {221, "]"},         {222, "'"}, {226, "\\"}};
  return Make("United States", {keys});
}

TLayout Germany() {
  // The words German keyboards print on their control keys.
  const TNames words = {{33, "Bild auf"}, {34, "Bild ab"},    {35, "Ende"},       {36, "Pos 1"},
                        {44, "Druck"},    {45, "Einfg"},      {46, "Entf"},       {110, "Keypad ,"},
                        {145, "Rollen"},  {162, "Left Strg"}, {163, "Right Strg"}};
  // QWERTZ: Y and Z change places; the umlauts are spelt out, the sharp s
  // and the acute accent keys go by their shifted legends ? and `.
  const TNames keys = {{89, "Z"},  {90, "Y"},  {186, "O Umlaut"}, {187, "`"}, {188, ","},
                       {189, "?"}, {190, "."}, {191, "-"},        {192, "^"}, {219, "U Umlaut"},
                       {220, "#"}, {221, "+"}, {222, "A Umlaut"}, {226, "<"}};
  return Make("Germany", {words, keys});
}

TLayout France() {
  const TNames words = {{20, "Verr Maj"}, {27, "Echap"}, {35, "Fin"},      {44, "Impr Ecran"},
                        {45, "Inser"},    {46, "Suppr"}, {144, "Verr Num"}};
  // AZERTY: A and Q, Z and W change places, M sits right of L and the comma
  // where US keyboards have M. The key right of M prints u grave and %, the
  // key left of 1 a superscript two.
  const TNames keys = {{65, "Q"},  {77, ","},  {81, "A"},  {87, "Z"},  {90, "W"},  {186, "M"},
                       {187, "="}, {188, ";"}, {189, ")"}, {190, ":"}, {191, "!"}, {192, "Squared"},
                       {219, "^"}, {220, "*"}, {221, "$"}, {222, "%"}, {226, "<"}};
  return Make("France", {words, keys});
}

}  // namespace

std::vector<TLayout> BuildLayouts() {
  return {UnitedKingdom(), UnitedStates(), Germany(), France()};
}

}  // namespace keymaps
