#pragma once
// A program granted capabilities must not load code that its user can choose: the Qt settings
// that name plugins, platforms, themes, styles and input methods are dropped before the
// application object exists, the options that do the same are refused, and plugins come only
// from the toolkit's installed folder.

#include <string>
#include <vector>

// The environment variables that name code the toolkit would load.
const std::vector<std::string>& CodeLoadingVariables();
void DropCodeLoadingVariables();

// The first argument that would make the toolkit load chosen code ("-platform", "--style=x",
// "-platformpluginpath" ...); empty when there is none.
std::string CodeLoadingOption(int argc, char** argv);

// In secure mode: drops the variables, restricts the plugin folders, and refuses (false, with
// a line on stderr) a command line that names code to load. Outside secure mode: true.
bool PrepareSecureStart(int argc, char** argv);
