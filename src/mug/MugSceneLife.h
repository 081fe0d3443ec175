#pragma once
// MugSceneLife: tells whether the groups and objects of a scene outlived an application callback.
// The callbacks may change the screen, and replacing the main scene deletes its groups and objects
// while the scene record itself stays until the stage is released. A caller that holds a group or
// object across a callback takes a MugSceneLife of its scene first and asks Alive() afterwards
// before touching them again.

#include "mug/MugScene.h"

class MugSceneLife {
public:
    explicit MugSceneLife(const MugScene* scene) : m_pScene(scene), m_nUnloads(scene ? scene->UnloadCount() : 0) {}

    bool Alive() const { return !m_pScene || m_pScene->UnloadCount() == m_nUnloads; }

private:
    const MugScene* m_pScene;
    DWORD m_nUnloads;
};
