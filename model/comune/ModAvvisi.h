#pragma once
// Reports of the model that the user must see. The model has no windows: the
// program installs a handler that shows the text; without one nothing is
// shown.
#include <functional>
#include <string>

// sTesto is UTF-8, its lines joined by CR LF.
using GestoreAvvisi = std::function<void(const std::string& sTesto)>;

void ImpostaGestoreAvvisi(GestoreAvvisi fnGestore);
void MostraAvviso(const std::string& sTesto);
