// The three currencies of the wallet.
#pragma once

enum class CurrencyType { Soft = 0, Hard = 1, Ticket = 2 };
