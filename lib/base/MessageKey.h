#pragma once

// A sentence the program may show a user: the section and key of its text in the language
// files, and the built-in English that serves when the user's file lacks the key. Each
// sentence is defined once, as a constant, next to the code that says it.
struct TMessageKey
{
    const char *section;
    const char *key;
    const char *english; // UTF-8; %1, %2... stand for the arguments
};
