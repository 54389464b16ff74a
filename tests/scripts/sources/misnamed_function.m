% A function file whose function is named otherwise names the mismatch, caught or not.
try
    misnamed(1)
catch e
    disp(e)
end
misnamed(1)
