# Demo module PYR451: made-up configuration bytes
neuron-id 05A10016262E
program-id PYR45101
F000: 01 00 03 01 04 02 00 03 01 04 02 00 03 01 04 02
F010: 00 03 01 04 02 00 03 01 04 02 00 03 01 04
