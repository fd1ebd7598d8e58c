# Demo module TAV121: made-up configuration bytes
neuron-id 05A10019299D
program-id TAV12101
F000: 01 03 01 04 02 00
