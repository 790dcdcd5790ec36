// Placeholder until the ranking lands.
#include "form1.h"

namespace platebreak {
void Form1::rankread() {}
void Form1::rankwrite() {}
void Form1::rankdefault() {}
void Form1::owari() {}
void Form1::Text1_KeyPress(std::int16_t&) {}
void Form1::Command1_Click() {}
void Form1::Command2_Click() {}
void Form1::Command3_Click() {}
}  // namespace platebreak
