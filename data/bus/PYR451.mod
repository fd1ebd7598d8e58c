# Demo module PYR451: made-up configuration bytes
neuron-id 05A10016262E
program-id PYR45101
F000: FF 01 FF FF 01 01 FF FF FF FF FF FF FF FF FF FF
F010: FF FF FF FF FF FF FF FF FF FF FF FF FF FF
