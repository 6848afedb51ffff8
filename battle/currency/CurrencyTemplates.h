// The object templates of the coin piles and of the coin and money pickups the piles scatter.
#pragma once

void RegisterCurrencyTemplates();
