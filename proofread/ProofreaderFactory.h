#pragma once
// The library's one entry point: makes the spell checker.

#include "proofread/IProofreader.h"

class ProofreaderFactory {
public:
    ProofreaderFactory& operator=(const ProofreaderFactory&) = default;

    // A new checker over our spelling component; nullptr only when memory runs out. The caller owns it.
    static IProofreader* GetPolarSpellChecker();

private:
    ProofreaderFactory() = default;
    ~ProofreaderFactory() = default;
};
