# Demo module TAV121: made-up configuration bytes
neuron-id 05A10019299D
program-id TAV12101
F000: 02 00 00 10 00 00
