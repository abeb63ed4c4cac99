/*
 * Builds a TPolarSpellChecker on the heap and turns std::bad_alloc into nullptr; other exceptions
 * reach the caller.
 */
#include "proofread/ProofreaderFactory.h"

#include "proofread/TPolarSpellChecker.h"

#include <new>

IProofreader* ProofreaderFactory::GetPolarSpellChecker() {
    try {
        return new TPolarSpellChecker;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
