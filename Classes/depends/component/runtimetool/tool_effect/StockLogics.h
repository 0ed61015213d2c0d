// The 17 stock logics, registered under their class names.
#pragma once

class RuntimeFactory;

void registerStockLogics(RuntimeFactory& factory);
