// Object templates of the bullets: one per bullet kind, under the kind's resource path.
#pragma once

void RegisterBulletTemplates();
