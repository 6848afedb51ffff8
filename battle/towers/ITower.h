// A tower as its tower point sees it: its kind's description (towers bought in tower-info mode), hiding
// when the point is upgraded or sold, and a damage that replaces its bullets' own.
#pragma once

class TowerInfo;

class ITower {
public:
    virtual ~ITower() = default;

    virtual const TowerInfo* Info() const = 0;
    virtual void SetInfo(const TowerInfo* info) = 0;
    // Stops the tower at once, shrinks it away and destroys it; calling it again does nothing.
    virtual void Hide() = 0;
    virtual void SetCustomDamage(float damage) = 0;
};
