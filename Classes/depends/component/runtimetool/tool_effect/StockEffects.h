// The 48 stock effects, registered under their class names.
#pragma once

class RuntimeFactory;

void registerStockEffects(RuntimeFactory& factory);
