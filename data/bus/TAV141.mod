# Demo module TAV141: made-up configuration bytes
neuron-id 05A1001B2BE7
program-id TAV14101
F000: 01 00 08 10 01 64
