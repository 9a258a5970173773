LastUser=user
--END--

