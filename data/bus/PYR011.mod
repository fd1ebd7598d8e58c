# Demo module PYR011: made-up configuration bytes
neuron-id 05A10012229A
program-id PYR01101
F000: 01 01 04 02 00 03 01 04
