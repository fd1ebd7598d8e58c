# Demo module HEV661: made-up configuration bytes
neuron-id 05A100041494
program-id HEV66101
F000: 02 01 02 01
