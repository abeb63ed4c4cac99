#pragma once
// Told whenever the custom objects change (added, removed, read from the file), and once when it registers.

class TComponents;

class ITComponentsObserver {
public:
    virtual ~ITComponentsObserver() = default;
    virtual void OnComponentsChanged(TComponents& components) = 0;
};
