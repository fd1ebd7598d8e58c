# Demo module PYR011: made-up configuration bytes
neuron-id 05A10012229A
program-id PYR01101
F000: 01 00 03 0D 00 01 00 00
