#pragma once
// Shows the model's reports (a failed ordering of a test) in a message box
// with the program's title.
void InstallaAvvisiModello();
