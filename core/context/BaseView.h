// The base of nearly every view of the game.
#pragma once
#include "di/View.h"

class BaseView : public di::View {};
